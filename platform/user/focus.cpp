// Activation of top-level windows and the keyboard focus, with Windows' message order.
#include <algorithm>

#include "platform/user/activation.h"
#include "platform/system_state.h"
#include "platform/win32.h"
#include "platform/user/window_tree.h"

namespace {

// Every top-level window of the thread hears that the program gains or loses the activation, in z-order.
void tell_top_levels_app_active(bool active) {
    std::vector<HWND> tops = sys().top_levels;
    for (HWND top : tops)
        if (window_object(top)) SendMessageA(top, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

// The focus moves from the window that has it to hwnd, with WM_KILLFOCUS and WM_SETFOCUS; the old one.
HWND move_focus(HWND hwnd) {
    SystemState& s = sys();
    HWND old = s.focus;
    if (old == hwnd) return old;
    if (old && window_object(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (!window_object(hwnd)) return old;
    s.focus = hwnd;
    SendMessageA(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

}  // namespace

void set_active_window(HWND hwnd, bool by_click) {
    SystemState& s = sys();
    HWND old = s.active;
    if (old == hwnd) return;
    if (WindowObject* o = window_object(old)) {
        SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
        if (window_object(old))
            SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, o->is_iconic()), reinterpret_cast<LPARAM>(hwnd));
    }
    s.active = hwnd;
    if (!hwnd) {
        if (s.app_active) tell_top_levels_app_active(false);
        s.app_active = false;
        if (s.focus) {
            HWND lost = s.focus;
            s.focus = nullptr;
            SendMessageA(lost, WM_KILLFOCUS, 0, 0);
        }
        return;
    }
    if (!s.app_active) {
        s.app_active = true;
        tell_top_levels_app_active(true);
    }
    if (!window_object(hwnd) || s.active != hwnd) return;
    SendMessageA(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (!window_object(hwnd) || s.active != hwnd) return;
    WindowObject* w = window_object(hwnd);
    SendMessageA(hwnd, WM_ACTIVATE, MAKEWPARAM(by_click ? WA_CLICKACTIVE : WA_ACTIVE, w->is_iconic()),
                 reinterpret_cast<LPARAM>(old));
    // The default procedure focuses the window; if the program did not, the focus still moves in, to an
    // iconic or disabled window too, which SetFocus would refuse.
    if (window_object(hwnd) && s.active == hwnd && !(s.focus && is_descendant_or_self(hwnd, s.focus))) move_focus(hwnd);
}

void activate_next_top_level(HWND leaving) {
    // The windows the leaving one owns go with it.
    for (HWND top : sys().top_levels) {
        if (top == leaving || is_owned_by(window_object(top), leaving)) continue;
        WindowObject* t = window_object(top);
        if (t && (t->style & WS_VISIBLE) && !t->is_iconic() && !(t->style & WS_DISABLED) && !t->destroying &&
            !(t->ex_style & WS_EX_TOOLWINDOW)) {
            set_active_window(top);
            return;
        }
    }
    set_active_window(nullptr);
}

HWND SetFocus(HWND hwnd) {
    SystemState& s = sys();
    HWND old = s.focus;
    if (!hwnd) {
        s.focus = nullptr;
        if (old && window_object(old)) SendMessageA(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    WindowObject* w = window_object(hwnd);
    if (!w || (w->style & WS_DISABLED)) return nullptr;
    // The window that is activated for it: the first up the tree that is not a child.
    WindowObject* root = w;
    while ((root->style & WS_CHILD) && parent_window(root)) root = parent_window(root);
    // Nothing in or of an iconic window takes the focus; the call changes nothing. A tree whose root has
    // the child style, on the desktop, has no window to activate: the call fails.
    for (WindowObject* up = w; up; up = parent_window(up))
        if (up->is_iconic()) return nullptr;
    if (root->style & WS_CHILD) return nullptr;
    if (s.active != root->handle) set_active_window(root->handle);
    if (!window_object(hwnd)) return nullptr;
    return move_focus(hwnd);
}

HWND GetFocus() { return sys().focus; }

HWND SetActiveWindow(HWND hwnd) {
    HWND old = sys().active;
    WindowObject* w = window_object(hwnd);
    if (hwnd && !w) return nullptr;
    // A child cannot be the active window; the call leaves the activation where it is.
    if (w && (w->style & WS_CHILD)) return old;
    set_active_window(hwnd);
    return old;
}

HWND GetActiveWindow() { return sys().active; }
HWND GetForegroundWindow() { return sys().active; }

BOOL SetForegroundWindow(HWND hwnd) {
    WindowObject* w = root_window(window_object(hwnd));
    if (!w) return FALSE;
    set_active_window(w->handle);
    return TRUE;
}
