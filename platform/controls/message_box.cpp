// The message box: a window of the layer's own with a modal loop that keeps the program's other
// windows served (without the program's own pre-translation), as Windows' box does.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/kernel/gbk.h"
#include "platform/controls/message_box_window.h"
#include "platform/win32.h"

namespace {

// The message font of a Chinese Windows 10: Microsoft YaHei UI at 9 points (12 pixels at 96 dpi).
HFONT create_message_font() {
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Microsoft YaHei UI");
    return CreateFontIndirectA(&lf);
}

// A text the conversion cannot take (no converter, and characters the build's texts do not have): its
// ASCII as it is and a '?' for every other character, so that the line still says what it can.
std::string readable_utf8(const std::string& gbk) {
    if (std::optional<std::string> utf8 = gbk_to_utf8(gbk)) return *utf8;
    std::string out;
    for (size_t i = 0; i < gbk.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(gbk[i]);
        out += c < 0x80 ? char(c) : '?';
        if (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size()) ++i;
    }
    return out;
}

// Where the text goes when no box can be shown (no display, no memory): standard error, as UTF-8,
// without Windows' carriage returns, which read badly on a terminal.
void write_to_stderr(LPCSTR caption, LPCSTR text) {
    std::string out = readable_utf8(caption) + "\n";
    for (char c : readable_utf8(text))
        if (c != '\r') out += c;
    out += "\n";
    std::fputs(out.c_str(), stderr);
    std::fflush(stderr);
}

void run_modal_loop(HWND box, const int& result) {
    while (!result && IsWindow(box)) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            display().wait_for_input(-1);  // nothing queued, nothing to paint: the next input
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));  // the caller's loop must still see it
            return;
        }
        if (message_box_key(box, msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    if (!caption) caption = "Error";
    if (!text) text = "";
    int result = 0;
    HFONT font = create_message_font();
    HWND box = font ? create_message_box(owner, text, caption, type, font, &result) : nullptr;
    if (!box) {
        if (font) DeleteObject(font);
        write_to_stderr(caption, text);
        return 0;
    }
    bool owner_was_enabled = owner && IsWindowEnabled(owner);
    if (owner_was_enabled) EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOW);
    run_modal_loop(box, result);
    if (owner_was_enabled) EnableWindow(owner, TRUE);
    if (IsWindow(box)) DestroyWindow(box);
    DeleteObject(font);
    return result ? result : IDOK;
}

// Thin over the ANSI box, which speaks the layer's code page like every other call; what GBK lacks
// shows as '?'. Texts that cannot be converted at all show nothing: the call fails (0).
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    std::optional<std::string> text_gbk = text ? utf16_to_gbk(text) : std::string();
    std::optional<std::string> caption_gbk = caption ? utf16_to_gbk(caption) : std::string();
    if (!text_gbk || !caption_gbk) return 0;
    return MessageBoxA(owner, text ? text_gbk->c_str() : nullptr, caption ? caption_gbk->c_str() : nullptr, type);
}
