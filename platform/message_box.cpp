// The message box: shown by the display, with a modal loop of its own that keeps the program's windows
// served (without the program's own pre-translation), as Windows' box does.
#include "platform/display.h"
#include "platform/gbk.h"
#include "platform/win32.h"

namespace {
int show_message_box(HWND owner, MessageBoxRequest request) {
    uint32_t box = display().open_message_box(request);
    if (!box) return IDOK;
    bool owner_was_enabled = owner && IsWindowEnabled(owner);
    if (owner_was_enabled) EnableWindow(owner, FALSE);
    while (!display().message_box_done(box)) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            display().wait_for_input(-1);
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));  // the caller's loop must still see it
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (owner_was_enabled) EnableWindow(owner, TRUE);
    return IDOK;
}
}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return show_message_box(owner, {gbk_to_utf8(caption ? caption : "Error"), gbk_to_utf8(text ? text : ""), type});
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    return show_message_box(owner, {caption ? utf16_to_utf8(caption) : "Error", text ? utf16_to_utf8(text) : "", type});
}
