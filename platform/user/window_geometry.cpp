// Where windows lie: client origins in their top-level surface and on the screen, frames, client areas.
#include "platform/user/window_geometry.h"

#include "platform/win32.h"
#include "platform/user/window_tree.h"

POINT client_origin_in_root(WindowObject* w) {
    POINT p{0, 0};
    for (; w && w->parent; w = parent_window(w)) {
        p.x += w->client_rect.left;
        p.y += w->client_rect.top;
    }
    return p;
}

POINT client_origin_on_screen(WindowObject* w) {
    POINT p = client_origin_in_root(w);
    WindowObject* root = root_window(w);
    if (root) {
        p.x += root->client_rect.left;
        p.y += root->client_rect.top;
    }
    return p;
}

RECT window_rect_in_root(WindowObject* w) {
    WindowObject* parent = parent_window(w);
    if (!parent) {
        // A top-level window's own rectangle, relative to its client origin.
        return rect_offset(w->window_rect, -w->client_rect.left, -w->client_rect.top);
    }
    POINT o = client_origin_in_root(parent);
    return rect_offset(w->window_rect, o.x, o.y);
}

namespace {

// Frame widths of child windows; top-level frames belong to the display's window manager.
FrameExtents child_frame(DWORD style, DWORD ex_style) {
    int edge = 0;
    if (ex_style & WS_EX_DLGMODALFRAME) edge += 3;
    if (ex_style & WS_EX_CLIENTEDGE) edge += 2;
    if (ex_style & WS_EX_STATICEDGE) edge += 1;
    if ((style & WS_BORDER) && !(ex_style & WS_EX_DLGMODALFRAME)) edge += 1;
    FrameExtents f{edge, edge, edge, edge};
    if ((style & WS_CAPTION) == WS_CAPTION) f.top += 19;
    return f;
}

}  // namespace

RECT client_rect_within(WindowObject* w, const RECT& window) {
    FrameExtents f = w->parent ? child_frame(w->style, w->ex_style) : display().frame_extents(w->style, w->ex_style);
    RECT c{window.left + f.left, window.top + f.top, window.right - f.right, window.bottom - f.bottom};
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    return c;
}

// An iconic window has no client area: an empty one at its top left corner. Its pixels stay as they
// are, for when it is restored.
void recompute_client_rect(WindowObject* w) {
    if (w->is_iconic()) {
        w->client_rect = RECT{w->window_rect.left, w->window_rect.top, w->window_rect.left, w->window_rect.top};
        return;
    }
    w->client_rect = client_rect_within(w, w->window_rect);
    fit_top_level_pixels(w);
}

// A top-level's client pixels live in memory the display lends where it has some, else in the layer's
// own. Lent pixels follow the native surface's size, which the display keeps. A window with no native
// surface yet has no pixels, so none are made only to be dropped; one with an empty client area (the
// hidden owner) asks the display for nothing.
void fit_top_level_pixels(WindowObject* w) {
    if (w->parent || !w->native_surface) return;
    int width = w->client_rect.right - w->client_rect.left, height = w->client_rect.bottom - w->client_rect.top;
    if (!w->lent_pixels && width > 0 && height > 0) w->lent_pixels = display().client_pixels(w->native_surface);
    if (w->lent_pixels) {
        w->own_pixels = Surface();
        return;
    }
    if (w->own_pixels.width == width && w->own_pixels.height == height) return;
    // What the window showed stays where the new size still has room for it, as on Windows, where
    // only what a change of size uncovers is painted again.
    Surface resized(width, height, 0xFF000000u);
    int keep_width = std::min(width, w->own_pixels.width), keep_height = std::min(height, w->own_pixels.height);
    for (int y = 0; y < keep_height; ++y) std::copy_n(w->own_pixels.row(y), keep_width, resized.row(y));
    w->own_pixels = std::move(resized);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
    if (hwnd && hwnd == desktop_window() && rect) return GetClientRect(hwnd, rect);
    WindowObject* w = window_object(hwnd);
    if (!w || !rect) return FALSE;
    *rect = w->window_rect;
    if (WindowObject* parent = parent_window(w)) {
        POINT o = client_origin_on_screen(parent);
        *rect = rect_offset(*rect, o.x, o.y);
    }
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
    if (hwnd && hwnd == desktop_window() && rect) {
        SIZE screen = display().screen_size();
        *rect = RECT{0, 0, screen.cx, screen.cy};
        return TRUE;
    }
    WindowObject* w = window_object(hwnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->client_rect.right - w->client_rect.left, w->client_rect.bottom - w->client_rect.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
    WindowObject* w = window_object(hwnd);
    if (!w || !point) return FALSE;
    POINT o = client_origin_on_screen(w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}
