// Update regions across the tree: invalidating and validating, and who paints next.
#include "platform/user/update_region.h"

#include "platform/user/visible_region.h"
#include "platform/win32.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_tree.h"

RECT client_in_window(const WindowObject* w) {
    int dx = w->client_rect.left - w->window_rect.left, dy = w->client_rect.top - w->window_rect.top;
    return RECT{dx, dy, dx + (w->client_rect.right - w->client_rect.left),
                dy + (w->client_rect.bottom - w->client_rect.top)};
}

RegionData client_update(const WindowObject* w) {
    RECT client = client_in_window(w);
    RegionData area = w->update.intersected(RegionData(client));
    area.offset(-client.left, -client.top);
    return area;
}

bool needs_paint(const WindowObject* w) { return !w->update.empty() || w->frame_pending || w->internal_paint; }

namespace {

RECT whole_window(const WindowObject* w) {
    return RECT{0, 0, w->window_rect.right - w->window_rect.left, w->window_rect.bottom - w->window_rect.top};
}

bool paints_children(const WindowObject* w, UINT flags) {
    return (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
}

}  // namespace

void invalidate_window(WindowObject* w, const RegionData* window_area, UINT flags) {
    if (!w || !is_visible_chain(w)) return;
    RegionData whole(whole_window(w));
    RegionData area = window_area ? window_area->intersected(whole) : whole;
    if (area.empty()) return;
    // What is owed follows the area asked for, even where the window's shape or its ancestors leave
    // nothing of it to paint, as Windows does.
    if (flags & RDW_ERASE) w->erase_pending = true;
    if (flags & RDW_FRAME) w->frame_pending = true;
    w->update = w->update.united(area.intersected(visible_outline(w)));
    if (!paints_children(w, flags)) return;
    RECT client = client_in_window(w);
    RegionData inside = area.intersected(RegionData(client));
    std::vector<HWND> children = w->children;
    for (HWND child : children) {
        WindowObject* c = window_object(child);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        RegionData local = inside;
        local.offset(-client.left - c->window_rect.left, -client.top - c->window_rect.top);
        invalidate_window(c, &local, flags | RDW_ERASE | RDW_FRAME);
    }
}

void owe_icon_frame(WindowObject* w) {
    w->frame_pending = true;
    w->update = RegionData(whole_window(w));
}

void invalidate_client(WindowObject* w, const RegionData* client_area, UINT flags) {
    if (!w) return;
    RECT client = client_in_window(w);
    if (!client_area) {
        // Without an area, the client area; with RDW_FRAME, the whole window.
        RegionData area(client);
        invalidate_window(w, (flags & RDW_FRAME) ? nullptr : &area, flags);
        return;
    }
    RegionData area = *client_area;
    area.offset(client.left, client.top);
    if (!(flags & RDW_FRAME)) area = area.intersected(RegionData(client));
    invalidate_window(w, &area, flags);
}

void ask_internal_paint(WindowObject* w, UINT flags) {
    if (!w || !is_visible_chain(w)) return;
    w->internal_paint = true;
    if (!paints_children(w, flags)) return;
    for (HWND child : w->children) ask_internal_paint(window_object(child), flags);
}

namespace {

// Removes an area (window coordinates, null: everything) from w's update region and, as invalidation
// reaches them, from its children's.
void validate_window(WindowObject* w, const RegionData* window_area, UINT flags) {
    w->update = window_area ? w->update.subtracted(*window_area) : RegionData{};
    if (flags & RDW_NOERASE) w->erase_pending = w->erase_refused = false;
    if (flags & RDW_NOFRAME) w->frame_pending = false;
    if (flags & RDW_NOINTERNALPAINT) w->internal_paint = false;
    if (w->update.empty()) w->erase_pending = w->frame_pending = w->erase_refused = false;
    if (!paints_children(w, flags)) return;
    RECT client = client_in_window(w);
    for (HWND child : w->children) {
        WindowObject* c = window_object(child);
        if (!c) continue;
        if (!window_area) {
            validate_window(c, nullptr, flags);
            continue;
        }
        RegionData local = *window_area;
        local.offset(-client.left - c->window_rect.left, -client.top - c->window_rect.top);
        validate_window(c, &local, flags);
    }
}

}  // namespace

void validate_client(WindowObject* w, const RegionData* client_area, UINT flags) {
    if (!w) return;
    if (!client_area) {
        validate_window(w, nullptr, flags);
        return;
    }
    RECT client = client_in_window(w);
    RegionData area = *client_area;
    area.offset(client.left, client.top);
    validate_window(w, &area, flags);
}

void take_out_of_ancestors(WindowObject* w) {
    RegionData shown = visible_outline(w);
    RECT at = window_rect_in_root(w);
    shown.offset(at.left, at.top);
    for (WindowObject* a = parent_window(w); a; a = parent_window(a)) {
        if (a->style & WS_CLIPCHILDREN) continue;
        RECT a_at = window_rect_in_root(a);
        RegionData local = shown;
        local.offset(-a_at.left, -a_at.top);
        a->update = a->update.subtracted(local);
    }
}

void clear_update(WindowObject* w) {
    w->update = {};
    w->erase_pending = w->frame_pending = w->erase_refused = false;
}

namespace {

WindowObject* first_needing_paint(WindowObject* w) {
    if (!w || !(w->style & WS_VISIBLE)) return nullptr;
    if (needs_paint(w)) return w;
    for (HWND child : w->children)
        if (WindowObject* found = first_needing_paint(window_object(child))) return found;
    return nullptr;
}

}  // namespace

WindowObject* window_needing_paint(HWND within) {
    if (within) {
        WindowObject* w = window_object(within);
        WindowObject* root = root_window(w);
        return root && !root->is_iconic() && IsWindowVisible(within) ? first_needing_paint(w) : nullptr;
    }
    for (HWND top : sys().top_levels) {
        WindowObject* t = window_object(top);
        if (!t || t->is_iconic()) continue;
        if (WindowObject* found = first_needing_paint(t)) return found;
    }
    return nullptr;
}
