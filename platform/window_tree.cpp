// Geometry of the window tree: origins, frames, visibility and what each window may draw on.
#include "platform/window_tree.h"

#include "platform/win32.h"

WindowObject* parent_window(WindowObject* w) { return w ? window_object(w->parent) : nullptr; }

WindowObject* root_window(WindowObject* w) {
    while (w && w->parent) w = window_object(w->parent);
    return w;
}

bool is_visible_chain(WindowObject* w) {
    for (; w; w = parent_window(w)) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!w->parent) return !w->minimized;
    }
    return false;
}

bool is_descendant_or_self(HWND ancestor, HWND hwnd) {
    for (WindowObject* w = window_object(hwnd); w; w = parent_window(w))
        if (w->handle == ancestor) return true;
    return false;
}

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

// The window's outline (rectangle and shape) in root client coordinates.
RegionData outline_in_root(WindowObject* w) {
    RECT r = window_rect_in_root(w);
    if (!w->has_shape) return RegionData(r);
    RegionData shape = w->shape;
    shape.offset(r.left, r.top);
    return shape.intersected(RegionData(r));
}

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

void recompute_client_rect(WindowObject* w) {
    FrameExtents f = w->parent ? child_frame(w->style, w->ex_style) : display().frame_extents(w->style, w->ex_style);
    RECT c{w->window_rect.left + f.left, w->window_rect.top + f.top, w->window_rect.right - f.right,
           w->window_rect.bottom - f.bottom};
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    w->client_rect = c;
    if (!w->parent) {
        int width = c.right - c.left, height = c.bottom - c.top;
        if (w->pixels.width != width || w->pixels.height != height) w->pixels = Surface(width, height, 0xFF000000u);
    }
}

RegionData visible_region(WindowObject* w, bool clip_children) {
    if (!is_visible_chain(w)) return {};
    POINT origin = client_origin_in_root(w);
    RECT client{origin.x, origin.y, origin.x + (w->client_rect.right - w->client_rect.left),
                origin.y + (w->client_rect.bottom - w->client_rect.top)};
    RegionData region(client);
    if (w->has_shape) region = region.intersected(outline_in_root(w));
    for (WindowObject* cur = w; cur->parent; cur = parent_window(cur)) {
        WindowObject* parent = parent_window(cur);
        POINT po = client_origin_in_root(parent);
        RegionData parent_client(RECT{po.x, po.y, po.x + (parent->client_rect.right - parent->client_rect.left),
                                      po.y + (parent->client_rect.bottom - parent->client_rect.top)});
        if (parent->has_shape) parent_client = parent_client.intersected(outline_in_root(parent));
        region = region.intersected(parent_client);
        if (cur->style & WS_CLIPSIBLINGS) {
            for (HWND sibling : parent->children) {
                if (sibling == cur->handle) break;  // only siblings above it cover it
                WindowObject* s = window_object(sibling);
                if (s && (s->style & WS_VISIBLE)) region = region.subtracted(outline_in_root(s));
            }
        }
    }
    WindowObject* root = root_window(w);
    region = region.intersected(RegionData(root->pixels.bounds()));
    if (clip_children && (w->style & WS_CLIPCHILDREN)) {
        for (HWND child : w->children) {
            WindowObject* c = window_object(child);
            if (c && (c->style & WS_VISIBLE)) region = region.subtracted(outline_in_root(c));
        }
    }
    region.offset(-origin.x, -origin.y);
    return region;
}

void invalidate_window(WindowObject* w, const RegionData* client_region, bool erase, UINT flags) {
    if (!w || !is_visible_chain(w)) return;
    RECT client{0, 0, w->client_rect.right - w->client_rect.left, w->client_rect.bottom - w->client_rect.top};
    RegionData area = client_region ? client_region->intersected(RegionData(client)) : RegionData(client);
    if (area.empty()) return;
    w->update = w->update.united(area);
    if (erase) w->erase_pending = true;
    bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!children) return;
    for (HWND child : w->children) {
        WindowObject* c = window_object(child);
        if (!c) continue;
        RegionData local = area;
        local.offset(-c->client_rect.left, -c->client_rect.top);
        invalidate_window(c, &local, erase, flags);
    }
}

void expose_area(WindowObject* parent, const RECT& rect) {
    if (parent) {
        RegionData area(rect);
        invalidate_window(parent, &area, true, RDW_ALLCHILDREN);
        return;
    }
    for (HWND top : sys().top_levels) {
        WindowObject* t = window_object(top);
        if (!t) continue;
        RegionData area(rect_offset(rect, -t->client_rect.left, -t->client_rect.top));
        invalidate_window(t, &area, true, RDW_ALLCHILDREN);
    }
}

namespace {

WindowObject* first_needing_paint(WindowObject* w) {
    if (!w || !(w->style & WS_VISIBLE)) return nullptr;
    if (!w->update.empty()) return w;
    for (HWND child : w->children)
        if (WindowObject* found = first_needing_paint(window_object(child))) return found;
    return nullptr;
}

}  // namespace

WindowObject* window_needing_paint() {
    for (HWND top : sys().top_levels) {
        WindowObject* t = window_object(top);
        if (!t || t->minimized) continue;
        if (WindowObject* found = first_needing_paint(t)) return found;
    }
    return nullptr;
}

void present_surfaces() {
    for (HWND top : sys().top_levels) {
        WindowObject* t = window_object(top);
        if (!t || t->dirty.empty() || !t->native_surface) continue;
        display().present(t->native_surface, t->pixels, t->dirty);
        t->dirty.clear();
    }
}

HWND window_at(const std::vector<HWND>& z_order, POINT p) {
    for (HWND hwnd : z_order) {
        WindowObject* w = window_object(hwnd);
        if (!w || !(w->style & WS_VISIBLE) || w->minimized) continue;
        // A disabled child lets the mouse through to its parent, as on Windows.
        if (w->parent && (w->style & WS_DISABLED)) continue;
        RECT r = w->window_rect;
        if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
        if (w->has_shape && !w->shape.contains(p.x - r.left, p.y - r.top)) continue;
        POINT inner{p.x - w->client_rect.left, p.y - w->client_rect.top};
        HWND deeper = window_at(w->children, inner);
        return deeper ? deeper : hwnd;
    }
    return nullptr;
}

WindowObject* window_for_surface(uint32_t surface) {
    if (!surface) return nullptr;
    for (HWND top : sys().top_levels) {
        WindowObject* t = window_object(top);
        if (t && t->native_surface == surface) return t;
    }
    return nullptr;
}
