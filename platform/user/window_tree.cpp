// The window tree: parents, roots and whether a window shows through all its ancestors.
#include "platform/system_state.h"
#include "platform/win32.h"

WindowObject* parent_window(WindowObject* w) { return w ? window_object(w->parent) : nullptr; }

WindowObject* root_window(WindowObject* w) {
    while (w && w->parent) w = window_object(w->parent);
    return w;
}

bool is_visible_chain(WindowObject* w) {
    for (; w; w = parent_window(w)) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!w->parent) return !w->is_iconic();
    }
    return false;
}

bool shows_only_frame(const WindowObject* w) { return w && !w->parent && (w->style & WS_VISIBLE) && w->is_iconic(); }

bool is_descendant_or_self(HWND ancestor, HWND hwnd) {
    for (WindowObject* w = window_object(hwnd); w; w = parent_window(w))
        if (w->handle == ancestor) return true;
    return false;
}
