// The system's "Button" class as a box needs it: push buttons, their look, clicks, keys and state.
#include "platform/controls/button_control.h"

#include "platform/win32.h"

namespace {

constexpr int font_slot = 0, state_slot = int(sizeof(LONG_PTR));
// The press state as BM_GETSTATE gives it (pushed, and tracking the mouse or the space bar with the
// capture), and which of the two the button tracks.
constexpr LONG_PTR tracking = 0x40, by_space = 0x100;
constexpr DWORD type_mask = 0xF;  // BS_PUSHBUTTON, BS_DEFPUSHBUTTON... share these bits

// Windows 10's push button: a flat face in a one-pixel border, blue when it is the default or focused.
constexpr COLORREF face = RGB(0xE1, 0xE1, 0xE1), border = RGB(0xAD, 0xAD, 0xAD), pressed_face = RGB(0xCC, 0xE4, 0xF7),
                   pressed_border = RGB(0x00, 0x54, 0x99), default_border = RGB(0x00, 0x78, 0xD7);

LONG_PTR state(HWND hwnd) { return GetWindowLongPtrA(hwnd, state_slot); }

void set_state(HWND hwnd, LONG_PTR value) {
    if (state(hwnd) == value) return;
    SetWindowLongPtrA(hwnd, state_slot, value);
    InvalidateRect(hwnd, nullptr, FALSE);
}

bool is_default(HWND hwnd) { return (GetWindowLongA(hwnd, GWL_STYLE) & type_mask) == BS_DEFPUSHBUTTON; }

// The button pushes and releases itself with BM_SETSTATE, as Windows' does, and only on a change.
void push(HWND hwnd, bool pushed) {
    if (((state(hwnd) & BST_PUSHED) != 0) != pushed) SendMessageA(hwnd, BM_SETSTATE, pushed ? TRUE : FALSE, 0);
}

void fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    bool down = (state(hwnd) & BST_PUSHED) != 0;
    bool marked = is_default(hwnd) || GetFocus() == hwnd;
    fill(dc, r, down ? pressed_border : marked ? default_border : border);
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    fill(dc, inner, down ? pressed_face : face);
    // The text as the window keeps it, without asking the window (a subclass would hear of it).
    char text[256];
    int length = int(DefWindowProcA(hwnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text)));
    HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrA(hwnd, font_slot)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(dc, text, length, &inner, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    SelectObject(dc, old_font);
    EndPaint(hwnd, &ps);
}

void clicked(HWND hwnd) {
    WPARAM command = MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED);
    SendMessageA(GetParent(hwnd), WM_COMMAND, command, reinterpret_cast<LPARAM>(hwnd));
}

bool inside(HWND hwnd, LPARAM lparam) {
    RECT r;
    GetClientRect(hwnd, &r);
    return PtInRect(&r, POINT{SHORT(LOWORD(lparam)), SHORT(HIWORD(lparam))});
}

// The mouse presses the button while the pointer is on it, and a release there clicks it.
LRESULT mouse_message(HWND hwnd, UINT message, LPARAM lparam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        SetCapture(hwnd);
        set_state(hwnd, (state(hwnd) & ~by_space) | tracking);
        push(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if ((state(hwnd) & (tracking | by_space)) == tracking) push(hwnd, inside(hwnd, lparam));
        return 0;
    default: {  // WM_LBUTTONUP
        LONG_PTR was = state(hwnd);
        if ((was & (tracking | by_space)) != tracking) return 0;
        push(hwnd, false);
        set_state(hwnd, state(hwnd) & ~tracking);
        ReleaseCapture();
        if ((was & BST_PUSHED) && inside(hwnd, lparam)) clicked(hwnd);
        return 0;
    }
    }
}

// The space bar pushes the button, with the capture as a press of the mouse takes it; its release clicks.
LRESULT key_message(HWND hwnd, UINT message, WPARAM key) {
    if (key != VK_SPACE) return 0;
    if (message == WM_KEYDOWN) {
        if (state(hwnd) & tracking) return 0;
        SetCapture(hwnd);
        set_state(hwnd, state(hwnd) | tracking | by_space);
        push(hwnd, true);
        return 0;
    }
    if (!(state(hwnd) & by_space)) return 0;
    push(hwnd, false);
    set_state(hwnd, state(hwnd) & ~(tracking | by_space));
    ReleaseCapture();
    clicked(hwnd);
    return 0;
}

// The answers of BM_GETSTATE, BM_SETSTATE, BM_GETCHECK, BM_SETSTYLE and WM_GETDLGCODE.
LRESULT button_answer(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case BM_GETSTATE: return (state(hwnd) & (BST_PUSHED | tracking)) | (GetFocus() == hwnd ? LRESULT(BST_FOCUS) : 0);
    case BM_SETSTATE: set_state(hwnd, wparam ? (state(hwnd) | BST_PUSHED) : (state(hwnd) & ~BST_PUSHED)); return 0;
    case BM_GETCHECK: return BST_UNCHECKED;  // a push button is never checked
    case BM_SETSTYLE: {
        DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
        SetWindowLongA(hwnd, GWL_STYLE, LONG((style & ~type_mask) | (DWORD(wparam) & type_mask)));
        if (LOWORD(lparam)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    default: return DLGC_BUTTON | (is_default(hwnd) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);  // WM_GETDLGCODE
    }
}

}  // namespace

LRESULT CALLBACK button_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_SETFONT:
        SetWindowLongPtrA(hwnd, font_slot, LONG_PTR(wparam));
        if (LOWORD(lparam)) InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT: return GetWindowLongPtrA(hwnd, font_slot);
    case WM_ERASEBKGND: return 1;  // the paint covers every pixel
    case WM_PAINT: paint(hwnd); return 0;
    case WM_SETFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_KILLFOCUS:
        // Losing the focus ends a press, which hears of it as the capture goes.
        InvalidateRect(hwnd, nullptr, FALSE);
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return mouse_message(hwnd, message, lparam);
    case WM_CAPTURECHANGED:
        if (!(state(hwnd) & tracking)) return 0;
        set_state(hwnd, state(hwnd) & ~(tracking | by_space));
        push(hwnd, false);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: return key_message(hwnd, message, wparam);
    case BM_GETSTATE:
    case BM_SETSTATE:
    case BM_GETCHECK:
    case BM_SETSTYLE:
    case WM_GETDLGCODE: return button_answer(hwnd, message, wparam, lparam);
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}
