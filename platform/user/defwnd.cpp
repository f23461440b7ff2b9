// The default window procedure: what a window gets for the messages it does not handle itself.
#include <cstring>

#include "platform/gdi/brush_lookup.h"
#include "platform/kernel/gbk.h"
#include "platform/user/resource_table.h"
#include "platform/user/top_level_surfaces.h"
#include "platform/system_state.h"
#include "platform/win32.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_tree.h"

namespace {

LRESULT hit_test(WindowObject* w, LPARAM lparam) {
    POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    RECT window;
    GetWindowRect(w->handle, &window);
    if (!PtInRect(&window, p)) return HTNOWHERE;
    POINT o = client_origin_on_screen(w);
    RECT client{o.x, o.y, o.x + (w->client_rect.right - w->client_rect.left),
                o.y + (w->client_rect.bottom - w->client_rect.top)};
    if (PtInRect(&client, p)) return HTCLIENT;
    return (w->style & WS_CAPTION) == WS_CAPTION && p.y < client.top ? HTCAPTION : HTBORDER;
}

LRESULT set_cursor(WindowObject* w, WPARAM wparam, LPARAM lparam) {
    // A child offers the choice to its parent first, as Windows does.
    if (w->parent && SendMessageA(w->parent, WM_SETCURSOR, wparam, lparam)) return TRUE;
    SHORT hit = SHORT(LOWORD(lparam));
    if (hit == HTERROR) return FALSE;
    if (hit != HTCLIENT) {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return FALSE;
    }
    // The window under the pointer shows its class cursor; its parents, asked first, leave the choice
    // to it. Either way the answer lets the processing go on.
    if (reinterpret_cast<HWND>(wparam) == w->handle && w->cls->wc.hCursor) SetCursor(w->cls->wc.hCursor);
    return FALSE;
}

LRESULT erase_background(WindowObject* w, HDC dc) {
    HBRUSH brush = w->cls->wc.hbrBackground;
    BrushObject* b = resolve_brush(brush);
    if (!b) return 0;  // a hollow brush still counts as erasing, as on Windows
    RECT box;
    GetClipBox(dc, &box);
    FillRect(dc, &box, brush);
    return 1;
}

LRESULT get_text(WindowObject* w, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    size_t n = w->text.size() < size - 1 ? w->text.size() : size - 1;
    std::memcpy(out, w->text.data(), n);
    out[n] = '\0';
    return LRESULT(n);
}

void set_text(WindowObject* w, LPCSTR text) {
    w->text = text ? text : "";
    // A title that cannot be converted leaves the last one shown.
    std::optional<std::string> title = w->parent || !w->native_surface ? std::nullopt : gbk_to_utf8(w->text);
    if (title) display().set_title(w->native_surface, *title);
}

LRESULT system_command(WindowObject* w, WPARAM command) {
    // A disabled window is not minimised, maximised or closed by the system's commands.
    WPARAM kind = command & 0xFFF0;
    if ((w->style & WS_DISABLED) && (kind == SC_MINIMIZE || kind == SC_MAXIMIZE || kind == SC_CLOSE)) return 0;
    switch (kind) {
    case SC_CLOSE: SendMessageA(w->handle, WM_CLOSE, 0, 0); return 0;
    case SC_MINIMIZE: ShowWindow(w->handle, SW_MINIMIZE); return 0;
    case SC_RESTORE: ShowWindow(w->handle, SW_RESTORE); return 0;
    case SC_MAXIMIZE:  // maximising is offered only to windows with a maximise box
        if (w->style & WS_MAXIMIZEBOX) ShowWindow(w->handle, SW_SHOWMAXIMIZED);
        return 0;
    default: return 0;
    }
}

LRESULT set_icon(WindowObject* w, WPARAM which, LPARAM icon) {
    HICON& slot = which == ICON_BIG ? w->icon_big : w->icon_small;
    HICON old = slot;
    slot = reinterpret_cast<HICON>(icon);
    if (which == ICON_BIG && !w->parent && w->native_surface) show_big_icon(w);
    return reinterpret_cast<LRESULT>(old);
}

// WM_NCCREATE: the window takes the text it was created with.
LRESULT take_creation_text(WindowObject* w, LPARAM lparam) {
    auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    if (cs && cs->lpszName) set_text(w, cs->lpszName);
    return TRUE;
}

LRESULT mouse_activate(WindowObject* w, WPARAM wparam, LPARAM lparam) {
    if (w->parent) {
        LRESULT r = SendMessageA(w->parent, WM_MOUSEACTIVATE, wparam, lparam);
        if (r) return r;
    }
    return MA_ACTIVATE;
}

// WM_PAINT: the update region is validated, nothing drawn.
LRESULT paint_nothing(HWND hwnd) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT cancel_mode(HWND hwnd) {
    // The capture goes here, so a window that handles WM_CANCELMODE itself keeps it.
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT system_key_down(WindowObject* w, WPARAM wparam, LPARAM lparam) {
    sys().menu_key_alone = wparam == VK_MENU;
    // Alt+F4 asks the top-level window to close.
    if (wparam == VK_F4 && (lparam & (LPARAM(1) << 29))) {
        WindowObject* root = root_window(w);
        if (!(root->cls->wc.style & CS_NOCLOSE)) PostMessageA(root->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    return 0;
}

LRESULT key_up(WindowObject* w, WPARAM wparam) {
    // Alt pressed and released alone asks the top-level window for its menu.
    if (wparam == VK_MENU && sys().menu_key_alone) SendMessageA(root_window(w)->handle, WM_SYSCOMMAND, SC_KEYMENU, 0);
    sys().menu_key_alone = false;
    return 0;
}

LRESULT system_char(HWND hwnd, WPARAM wparam, LPARAM lparam) {
    // A character typed with Alt is a menu's mnemonic; Alt+Tab and Alt+Esc belong to the system.
    if ((lparam & (LPARAM(1) << 29)) && wparam != '\t' && wparam != 0x1B)
        SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU, LPARAM(wparam));
    return 0;
}

// A right click asks for the context menu, at the point on the screen.
LRESULT right_button_up(HWND hwnd, LPARAM lparam) {
    POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ClientToScreen(hwnd, &at);
    SendMessageA(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
                 MAKELPARAM(WORD(SHORT(at.x)), WORD(SHORT(at.y))));
    return 0;
}

// Children pass these up to their parent.
LRESULT pass_to_parent(WindowObject* w, UINT message, WPARAM wparam, LPARAM lparam) {
    if ((w->style & WS_CHILD) && w->parent) return SendMessageA(w->parent, message, wparam, lparam);
    return 0;
}

LRESULT activate(HWND hwnd, WPARAM wparam) {
    if (LOWORD(wparam) != WA_INACTIVE && !HIWORD(wparam)) SetFocus(hwnd);
    return 0;
}

// WM_WINDOWPOSCHANGED tells the window of its new client area with WM_MOVE and WM_SIZE.
LRESULT window_pos_changed(HWND hwnd, LPARAM lparam) {
    auto* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
    WindowObject* w = window_object(hwnd);
    if (!(pos->flags & SWP_NOCLIENTMOVE))
        SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(w->client_rect.left, w->client_rect.top));
    if ((w = window_object(hwnd)) && !(pos->flags & SWP_NOCLIENTSIZE))
        SendMessageA(
            hwnd, WM_SIZE,
            w->is_iconic()      ? SIZE_MINIMIZED
            : w->is_maximized() ? SIZE_MAXIMIZED
                                : SIZE_RESTORED,
            MAKELPARAM(w->client_rect.right - w->client_rect.left, w->client_rect.bottom - w->client_rect.top));
    return 0;
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    WindowObject* w = window_object(hwnd);
    if (!w) return 0;
    switch (message) {
    case WM_NCCREATE: return take_creation_text(w, lparam);
    case WM_NCHITTEST: return hit_test(w, lparam);
    case WM_SETCURSOR: return set_cursor(w, wparam, lparam);
    case WM_MOUSEACTIVATE: return mouse_activate(w, wparam, lparam);
    case WM_ERASEBKGND: return erase_background(w, reinterpret_cast<HDC>(wparam));
    case WM_PAINT: return paint_nothing(hwnd);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_CANCELMODE: return cancel_mode(hwnd);
    case WM_SYSCOMMAND: return system_command(w, wparam);
    // Alt stays alone through ordinary keys (Ctrl, a letter with Ctrl and Alt): only another system key or a
    // release ends it.
    case WM_SYSKEYDOWN: return system_key_down(w, wparam, lparam);
    case WM_KEYUP:
    case WM_SYSKEYUP: return key_up(w, wparam);
    case WM_SYSCHAR: return system_char(hwnd, wparam, lparam);
    case WM_RBUTTONUP: return right_button_up(hwnd, lparam);
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL: return pass_to_parent(w, message, wparam, lparam);
    case WM_ACTIVATE: return activate(hwnd, wparam);
    case WM_WINDOWPOSCHANGED: return window_pos_changed(hwnd, lparam);
    case WM_SETTEXT: set_text(w, reinterpret_cast<LPCSTR>(lparam)); return TRUE;
    case WM_GETTEXT: return get_text(w, wparam, lparam);
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_SETICON: return set_icon(w, wparam, lparam);
    case WM_GETICON: return reinterpret_cast<LRESULT>(wparam == ICON_BIG ? w->icon_big : w->icon_small);
    case WM_SETFONT:  // a generic window keeps no font; controls that draw text store their own
    case WM_GETFONT: return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
    case WM_NCACTIVATE: return TRUE;
    default: return 0;
    }
}
