// The system's "Button" class as a box needs it: push buttons, their look, clicks and keys.
#include "platform/controls/button_control.h"

#include "platform/win32.h"

namespace {

constexpr int font_slot = 0, state_slot = int(sizeof(LONG_PTR));
enum : LONG_PTR { pressed = 1, mouse_tracking = 2, space_held = 4 };

// Windows 10's push button: a flat face in a one-pixel border, blue when it is the default or focused.
constexpr COLORREF face = RGB(0xE1, 0xE1, 0xE1), border = RGB(0xAD, 0xAD, 0xAD), pressed_face = RGB(0xCC, 0xE4, 0xF7),
                   pressed_border = RGB(0x00, 0x54, 0x99), default_border = RGB(0x00, 0x78, 0xD7);

LONG_PTR state(HWND hwnd) { return GetWindowLongPtrA(hwnd, state_slot); }

void set_state(HWND hwnd, LONG_PTR value) {
    if (state(hwnd) == value) return;
    SetWindowLongPtrA(hwnd, state_slot, value);
    InvalidateRect(hwnd, nullptr, FALSE);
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
    bool down = (state(hwnd) & pressed) != 0;
    bool marked = (GetWindowLongA(hwnd, GWL_STYLE) & BS_DEFPUSHBUTTON) || GetFocus() == hwnd;
    fill(dc, r, down ? pressed_border : marked ? default_border : border);
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    fill(dc, inner, down ? pressed_face : face);
    char text[256];
    int length = GetWindowTextA(hwnd, text, int(sizeof text));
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
    case WM_KILLFOCUS: set_state(hwnd, state(hwnd) & ~(pressed | space_held)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        SetCapture(hwnd);
        set_state(hwnd, pressed | mouse_tracking);
        return 0;
    case WM_MOUSEMOVE:
        if (state(hwnd) & mouse_tracking)
            set_state(hwnd, inside(hwnd, lparam) ? (state(hwnd) | pressed) : (state(hwnd) & ~pressed));
        return 0;
    case WM_LBUTTONUP: {
        LONG_PTR was = state(hwnd);
        if (!(was & mouse_tracking)) return 0;
        ReleaseCapture();
        if ((was & pressed) && inside(hwnd, lparam)) clicked(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED: set_state(hwnd, state(hwnd) & ~(pressed | mouse_tracking)); return 0;
    case WM_KEYDOWN:
        if (wparam == VK_SPACE && !(state(hwnd) & mouse_tracking)) set_state(hwnd, pressed | space_held);
        return 0;
    case WM_KEYUP:
        if (wparam == VK_SPACE && (state(hwnd) & space_held)) {
            set_state(hwnd, 0);
            clicked(hwnd);
        }
        return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}
