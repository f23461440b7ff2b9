// What of a window shows on its native surface, clipped by its ancestors, siblings, children and regions.
#include "platform/user/visible_region.h"

#include "platform/win32.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_tree.h"

namespace {

// The window's outline (rectangle and shape) in root client coordinates.
RegionData outline_in_root(WindowObject* w) {
    RECT r = window_rect_in_root(w);
    if (!w->has_shape) return RegionData(r);
    RegionData shape = w->shape;
    shape.offset(r.left, r.top);
    return shape.intersected(RegionData(r));
}

// Limits a region of w (root client coordinates) to what its ancestors' client areas and shapes let
// through, less what siblings above cover where a window clips its siblings.
RegionData clipped_by_ancestors(WindowObject* w, RegionData region) {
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
    return region;
}

}  // namespace

RegionData visible_region(WindowObject* w, bool clip_children) {
    if (!is_visible_chain(w)) return {};
    POINT origin = client_origin_in_root(w);
    RECT client{origin.x, origin.y, origin.x + (w->client_rect.right - w->client_rect.left),
                origin.y + (w->client_rect.bottom - w->client_rect.top)};
    RegionData region(client);
    if (w->has_shape) region = region.intersected(outline_in_root(w));
    region = clipped_by_ancestors(w, region);
    WindowObject* root = root_window(w);
    region = region.intersected(RegionData(root->pixels().bounds()));
    if (clip_children && (w->style & WS_CLIPCHILDREN)) {
        for (HWND child : w->children) {
            WindowObject* c = window_object(child);
            if (c && (c->style & WS_VISIBLE)) region = region.subtracted(outline_in_root(c));
        }
    }
    region.offset(-origin.x, -origin.y);
    return region;
}

RegionData visible_outline(WindowObject* w) {
    if (!is_visible_chain(w)) return {};
    RECT r = window_rect_in_root(w);
    RegionData region = clipped_by_ancestors(w, outline_in_root(w));
    region.offset(-r.left, -r.top);
    return region;
}

RegionData outline_within_parent(WindowObject* w) {
    RegionData region = visible_outline(w);
    region.offset(w->window_rect.left, w->window_rect.top);
    return region;
}
