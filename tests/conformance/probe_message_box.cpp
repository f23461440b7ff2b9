// The message box as a window: found from a message its modal loop dispatches (one posted to the
// owner before the box is asked for), it is a "#32770" window owned by the owner, which is disabled
// while it shows, its caption and text as given; ended by WM_COMMAND IDOK or by WM_CLOSE it answers
// IDOK and the owner is enabled again. Its layout (sizes and places of the box and its controls) is
// the system's own drawing and is not compared, but for the text control's height in lines.
#include "tests/conformance/logging_window.h"

#include <string>

namespace {

HWND owner;
UINT ending;             // what the inspection posts to the box to end it
const char* shown_text;  // the text the box was asked to show

std::string text_of(HWND hwnd) {
    char text[64] = {};
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

// The text control's height in lines of its own font: where the box's text ends, whatever the face.
std::string lines_high(HWND text) {
    RECT client{};
    GetClientRect(text, &client);
    HDC dc = GetDC(text);
    HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(text, WM_GETFONT, 0, 0)));
    SIZE line{};
    GetTextExtentPoint32A(dc, "a", 1, &line);
    SelectObject(dc, old_font);
    ReleaseDC(text, dc);
    if (line.cy <= 0 || client.bottom % line.cy) return "height other";
    return std::to_string(client.bottom / line.cy) + " lines high";
}

void inspect_box() {
    HWND box = FindWindowExA(nullptr, nullptr, "#32770", nullptr);
    name_handle(box, "Box");
    trace("box found=%d IsWindow=%d visible=%d caption=%s", box != nullptr, IsWindow(box), IsWindowVisible(box),
          text_of(box).c_str());
    trace("owner=%s parent=%s owner enabled=%d", handle_name(GetWindow(box, GW_OWNER)).c_str(),
          handle_name(GetParent(box)).c_str(), IsWindowEnabled(owner));
    HWND text = FindWindowExA(box, nullptr, "Static", shown_text);
    trace("text control found=%d", text != nullptr);
    trace("text control %s", lines_high(text).c_str());
    HWND button = FindWindowExA(box, nullptr, "Button", nullptr);
    trace("button id=%d", GetDlgCtrlID(button));
    if (ending == WM_COMMAND)
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    else
        PostMessageA(box, ending, 0, 0);
}

bool on_message(HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (hwnd != owner || message != WM_USER) return false;
    inspect_box();
    *result = 0;
    return true;
}

}  // namespace

void run_probe() {
    // The activation the box brings its owner is the system's window management, compared by the
    // probes of activation; the box's own answers and the owner's painting are compared here.
    for (UINT message : {WM_ACTIVATE, WM_NCACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_KILLFOCUS, WM_WINDOWPOSCHANGING,
                         WM_WINDOWPOSCHANGED, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_MOUSEMOVE, WM_CANCELMODE})
        leave_out_message(message);
    set_message_hook(on_message);
    owner = make_window("Owner", 0, WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
    struct Case {
        const char* what;
        UINT ending;
        bool wide;
        const char* text;
    };
    // Texts of several lines too, with line breaks between and after them: the box is as high as its lines.
    const Case cases[] = {
        {"MessageBoxA, ended by WM_COMMAND IDOK", WM_COMMAND, false, "Probe text"},
        {"MessageBoxA, ended by WM_CLOSE", WM_CLOSE, false, "Probe text"},
        {"MessageBoxW, ended by WM_COMMAND IDOK", WM_COMMAND, true, "Probe text"},
        {"MessageBoxA, a final line break", WM_COMMAND, false, "Probe text\r\n"},
        {"MessageBoxA, two lines", WM_COMMAND, false, "Probe\r\ntext"},
        {"MessageBoxA, an empty line between and a final break", WM_COMMAND, false, "Probe\r\n\r\ntext\r\n"},
    };
    for (const Case& c : cases) {
        trace("-- %s", c.what);
        ending = c.ending;
        shown_text = c.text;
        PostMessageA(owner, WM_USER, 0, 0);
        int answer = c.wide ? MessageBoxW(owner, reinterpret_cast<LPCWSTR>(u"Probe text"),
                                          reinterpret_cast<LPCWSTR>(u"Probe caption"), MB_OK)
                            : MessageBoxA(owner, c.text, "Probe caption", MB_OK);
        if (c.ending == WM_CLOSE)
            trace_excluded(
                "a closed box ends as by Esc, which Windows documents as IDOK for a box with only OK; "
                "Wine answers IDCANCEL",
                "answer=%d", answer);
        else
            trace("answer=%d", answer);
        trace("owner enabled=%d box gone=%d", IsWindowEnabled(owner),
              FindWindowExA(nullptr, nullptr, "#32770", nullptr) == nullptr);
    }
    DestroyWindow(owner);
}
