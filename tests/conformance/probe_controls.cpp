// The system's Button and Static controls: every message they answer, sent by the probe and given by
// the mouse and the keys, with the controls' own messages traced: their answers, the state and style
// of a push button, its capture and click, and where a click on a static goes.
#include "tests/conformance/logging_window.h"

namespace {

HWND make_control(const char* class_name, const char* name, DWORD style, int x, int y, int width, int height,
                  HWND parent, int id) {
    HWND hwnd = CreateWindowExA(0, class_name, name, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                                reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    trace_messages_of(hwnd, name);
    return hwnd;
}

// Which windows are asked where a point falls, and what they answer.
bool hit_test_hook(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
    if (message != WM_NCHITTEST) return false;
    *result = DefWindowProcA(hwnd, message, wparam, lparam);
    trace("%s WM_NCHITTEST -> %ld", handle_name(hwnd).c_str(), long(*result));
    return true;
}

LPARAM at(int x, int y) { return MAKELPARAM(WORD(SHORT(x)), WORD(SHORT(y))); }

LRESULT send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return SendMessageA(hwnd, message, wparam, lparam);
}

void button_state(HWND button) {
    LRESULT state = send(button, BM_GETSTATE, 0, 0);
    trace("BM_GETSTATE=%04lx %s", long(state), focus_state().c_str());
}

void screen_click(int x, int y) {
    SetCursorPos(x, y);
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    trace("SendInput=%u", SendInput(2, inputs, sizeof inputs[0]));
    pump_messages();
}

// The font a control keeps, and what it answers to its erase asked with a DC of its own.
void font_and_erase(HWND control) {
    LOGFONTA record{};
    record.lfHeight = -12;
    HFONT font = CreateFontIndirectA(&record);
    name_handle(font, "Font");
    trace("WM_GETFONT before=%s",
          handle_name(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0))).c_str());
    trace("WM_SETFONT=%ld", long(SendMessageA(control, WM_SETFONT, WPARAM(font), TRUE)));
    trace("WM_GETFONT=%s", handle_name(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0))).c_str());
    trace_update_rect(control);
    UpdateWindow(control);
    HDC dc = GetDC(control);
    trace("WM_ERASEBKGND=%ld", long(SendMessageA(control, WM_ERASEBKGND, WPARAM(dc), 0)));
    ReleaseDC(control, dc);
    SendMessageA(control, WM_SETFONT, 0, FALSE);
    DeleteObject(font);
}

void static_rows(HWND parent) {
    trace("-- Static");
    HWND text = make_control("Static", "St", SS_LEFT, 10, 10, 100, 30, parent, 3);
    HWND icon = make_control("Static", "Si", SS_ICON, 150, 10, 32, 32, parent, 4);
    HWND under = make_window("Under", 0, WS_CHILD | WS_VISIBLE, 0, 0, 300, 120, parent);
    UpdateWindow(parent);
    POINT inside{20, 20};
    ClientToScreen(parent, &inside);
    trace("WM_NCHITTEST=%ld", long(send(text, WM_NCHITTEST, 0, at(inside.x, inside.y))));
    trace("WindowFromPoint=%s", handle_name(WindowFromPoint(inside)).c_str());
    screen_click(inside.x, inside.y);
    font_and_erase(text);
    trace("WM_SETTEXT=%ld", long(send(text, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed"))));
    trace_update_rect(text);
    char buffer[32] = "";
    trace("WM_GETTEXT=%ld \"%s\"", long(send(text, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer))),
          buffer);
    HICON first = LoadIconA(nullptr, IDI_APPLICATION), second = LoadIconA(nullptr, IDI_ERROR);
    name_handle(first, "Application");
    name_handle(second, "Error");
    UpdateWindow(parent);
    trace("STM_SETICON=%s", handle_name(reinterpret_cast<HICON>(send(icon, STM_SETICON, WPARAM(first), 0))).c_str());
    trace_update_rect(icon);
    trace("STM_SETICON again=%s",
          handle_name(reinterpret_cast<HICON>(send(icon, STM_SETICON, WPARAM(second), 0))).c_str());
    trace_update_rect(icon);
    DestroyWindow(under);
    DestroyWindow(icon);
    DestroyWindow(text);
}

void button_messages(HWND button) {
    trace("WM_GETDLGCODE=%04lx", long(send(button, WM_GETDLGCODE, 0, 0)));
    trace("BM_GETCHECK=%ld", long(send(button, BM_GETCHECK, 0, 0)));
    button_state(button);
    trace("BM_SETSTATE(TRUE)=%ld", long(send(button, BM_SETSTATE, TRUE, 0)));
    button_state(button);
    trace("BM_SETSTATE(FALSE)=%ld", long(send(button, BM_SETSTATE, FALSE, 0)));
    button_state(button);
    DWORD style = DWORD(GetWindowLongA(button, GWL_STYLE));
    WPARAM other = (style & BS_DEFPUSHBUTTON) ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON;
    trace("BM_SETSTYLE=%ld", long(send(button, BM_SETSTYLE, other, TRUE)));
    trace("style %08lx WM_GETDLGCODE=%04lx", static_cast<unsigned long>(GetWindowLongA(button, GWL_STYLE)),
          long(send(button, WM_GETDLGCODE, 0, 0)));
    send(button, BM_SETSTYLE, style & 0xF, TRUE);
    trace("style back %08lx", static_cast<unsigned long>(GetWindowLongA(button, GWL_STYLE)));
}

void button_keys(HWND parent, HWND button) {
    trace("-- space");
    SetFocus(button);
    send(button, WM_KEYDOWN, VK_SPACE, 0x00390001);
    button_state(button);
    send(button, WM_KEYUP, VK_SPACE, LPARAM(0xC0390001));
    button_state(button);
    trace("-- space, then the focus goes");
    send(button, WM_KEYDOWN, VK_SPACE, 0x00390001);
    SetFocus(parent);
    button_state(button);
    send(button, WM_KEYUP, VK_SPACE, LPARAM(0xC0390001));
    button_state(button);
}

void button_mouse(HWND button) {
    trace("-- press and release inside");
    send(button, WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    button_state(button);
    send(button, WM_MOUSEMOVE, MK_LBUTTON, at(-10, -10));
    button_state(button);
    send(button, WM_MOUSEMOVE, MK_LBUTTON, at(6, 6));
    button_state(button);
    send(button, WM_LBUTTONUP, 0, at(6, 6));
    button_state(button);
    trace("-- press inside, release outside");
    send(button, WM_LBUTTONDOWN, MK_LBUTTON, at(5, 5));
    send(button, WM_MOUSEMOVE, MK_LBUTTON, at(-10, -10));
    send(button, WM_LBUTTONUP, 0, at(-10, -10));
    button_state(button);
    trace("-- double click");
    send(button, WM_LBUTTONDBLCLK, MK_LBUTTON, at(5, 5));
    button_state(button);
    send(button, WM_LBUTTONUP, 0, at(5, 5));
    button_state(button);
}

}  // namespace

void run_probe() {
    // When controls and their parent are painted is the painting probes' question; the cursor is the
    // input probe's.
    for (UINT message : {WM_PAINT, WM_ERASEBKGND, WM_NCPAINT, WM_SETCURSOR, WM_MOUSEACTIVATE})
        leave_out_message(message);
    set_message_hook(hit_test_hook);
    HWND parent = make_window("P", 0, WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
    SetFocus(parent);
    static_rows(parent);
    for (DWORD style : {DWORD(BS_PUSHBUTTON), DWORD(BS_DEFPUSHBUTTON)}) {
        trace("-- Button style %lu", static_cast<unsigned long>(style));
        HWND button = make_control("Button", "Bu", style, 10, 60, 80, 24, parent, 7);
        font_and_erase(button);
        button_messages(button);
        button_keys(parent, button);
        button_mouse(button);
        DestroyWindow(button);
    }
    DestroyWindow(parent);
}
