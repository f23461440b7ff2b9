// Which window a point falls on, through the z-order, visibility and window regions.
#include "platform/user/hit_test.h"

#include <algorithm>

#include "platform/win32.h"

HWND window_at(const std::vector<HWND>& z_order, POINT p, const std::vector<HWND>& passed) {
    for (HWND hwnd : z_order) {
        WindowObject* w = window_object(hwnd);
        if (!w || !(w->style & WS_VISIBLE) || w->is_iconic()) continue;
        if (std::find(passed.begin(), passed.end(), hwnd) != passed.end()) continue;
        // A disabled child lets the mouse through to its parent, as on Windows.
        if (w->parent && (w->style & WS_DISABLED)) continue;
        RECT r = w->window_rect;
        if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
        if (w->has_shape && !w->shape.contains(p.x - r.left, p.y - r.top)) continue;
        POINT inner{p.x - w->client_rect.left, p.y - w->client_rect.top};
        HWND deeper = window_at(w->children, inner, passed);
        return deeper ? deeper : hwnd;
    }
    return nullptr;
}

// A point on none of the windows is on the desktop.
HWND window_hit(POINT screen, int* hit) {
    std::vector<HWND> passed;
    while (HWND hwnd = window_at(sys().top_levels, screen, passed)) {
        *hit = int(SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(WORD(SHORT(screen.x)), WORD(SHORT(screen.y)))));
        if (*hit != HTTRANSPARENT && window_object(hwnd)) return hwnd;
        passed.push_back(hwnd);
    }
    return nullptr;
}

HWND WindowFromPoint(POINT p) {
    int hit = HTNOWHERE;
    HWND hwnd = window_hit(p, &hit);
    return hwnd ? hwnd : desktop_window();
}
