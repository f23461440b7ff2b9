// The system's "Static" class as a box needs it: wrapped text and an icon.
#include "platform/controls/static_control.h"

#include <string>

#include "platform/gdi/drawing.h"
#include "platform/user/resource_table.h"
#include "platform/win32.h"

namespace {

constexpr int font_slot = 0, icon_slot = int(sizeof(LONG_PTR));
constexpr DWORD type_mask = 0x1F;  // SS_LEFT, SS_ICON... share these bits

void draw_icon(HDC dc, HICON icon) {
    DrawTarget target;
    const Surface* image = icon_image(icon);
    if (image && draw_target(dc, &target)) blend_clipped(target, POINT{0, 0}, *image);
}

void draw_text(HWND hwnd, HDC dc, RECT r, DWORD style) {
    // The text as the window keeps it, without asking the window (a subclass would hear of it).
    std::string text(size_t(DefWindowProcA(hwnd, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    int length = int(DefWindowProcA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HFONT>(GetWindowLongPtrA(hwnd, font_slot)));
    SetBkMode(dc, TRANSPARENT);
    UINT format = (style & SS_NOPREFIX) ? UINT(DT_WORDBREAK | DT_NOPREFIX) : UINT(DT_WORDBREAK);
    DrawTextA(dc, text.c_str(), length, &r, format);
    SelectObject(dc, old_font);
}

void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    // As on Windows, the parent may choose the colours: it sets them on the DC and gives a brush.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
    FillRect(dc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
    if ((style & type_mask) == SS_ICON)
        draw_icon(dc, reinterpret_cast<HICON>(GetWindowLongPtrA(hwnd, icon_slot)));
    else
        draw_text(hwnd, dc, r, style);
    EndPaint(hwnd, &ps);
}

// A static shows a change of its own before the call that makes it returns.
void repaint_now(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

// The icon control takes the icon's size and shows the new icon before the call returns.
LRESULT set_icon(HWND hwnd, HICON icon) {
    LRESULT old = SetWindowLongPtrA(hwnd, icon_slot, reinterpret_cast<LONG_PTR>(icon));
    if (const Surface* image = icon_image(icon))
        SetWindowPos(hwnd, nullptr, 0, 0, image->width, image->height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    repaint_now(hwnd);
    return old;
}

}  // namespace

LRESULT CALLBACK static_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_SETFONT:
        SetWindowLongPtrA(hwnd, font_slot, LONG_PTR(wparam));
        if (LOWORD(lparam)) repaint_now(hwnd);
        return 0;
    case WM_GETFONT: return GetWindowLongPtrA(hwnd, font_slot);
    case STM_SETICON: return set_icon(hwnd, reinterpret_cast<HICON>(wparam));
    case WM_NCHITTEST: return HTTRANSPARENT;  // a click on a static goes to the window beneath
    case WM_SETTEXT: {
        LRESULT done = DefWindowProcA(hwnd, message, wparam, lparam);
        repaint_now(hwnd);
        return done;
    }
    case WM_ERASEBKGND: return 1;  // the paint fills the whole client
    case WM_PAINT: paint(hwnd); return 0;
    default: return DefWindowProcA(hwnd, message, wparam, lparam);
    }
}
