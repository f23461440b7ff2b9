// Update regions across the tree: invalidating a window and what lies under an area, and who paints next.
#include "platform/system_state.h"
#include "platform/win32.h"
#include "platform/window_tree.h"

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
        if (!t || t->is_iconic()) continue;
        if (WindowObject* found = first_needing_paint(t)) return found;
    }
    return nullptr;
}
