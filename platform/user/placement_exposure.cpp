// What a change of placement uncovers: kept pixels, invalidated areas and the erase owed at once.
#include "platform/user/placement_exposure.h"

#include "platform/user/paint_now.h"
#include "platform/user/update_region.h"
#include "platform/user/visible_region.h"
#include "platform/win32.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_tree.h"

namespace {

// The window's rectangle and shape where it lies, as it now is; nothing while it is hidden.
RegionData outline_where_it_lies(WindowObject* w) {
    if (!(w->style & WS_VISIBLE)) return {};
    RegionData outline(w->window_rect);
    if (w->has_shape) {
        RegionData shape = w->shape;
        shape.offset(w->window_rect.left, w->window_rect.top);
        outline = outline.intersected(shape);
    }
    return outline;
}

// Moves the pixels of what still shows of a child (window coordinates) from where it was on the
// top-level surface to where it now is.
void move_pixels(WindowObject* w, const RECT& was_in_root, const RegionData& kept) {
    WindowObject* root = root_window(w);
    RECT now_in_root = window_rect_in_root(w);
    int dx = now_in_root.left - was_in_root.left, dy = now_in_root.top - was_in_root.top;
    if (!root || (dx == 0 && dy == 0)) return;
    Surface& pixels = root->pixels();
    RegionData source = kept;
    source.offset(was_in_root.left, was_in_root.top);
    source = source.intersected(RegionData(pixels.bounds()));
    RegionData target = source;
    target.offset(dx, dy);
    target = target.intersected(RegionData(pixels.bounds()));
    if (target.empty()) return;
    // Source and target may overlap: what is read is set aside before anything is written.
    RECT from = rect_offset(target.bounds(), -dx, -dy);
    Surface copy(from.right - from.left, from.bottom - from.top);
    for (int y = from.top; y < from.bottom; ++y)
        std::copy_n(pixels.row(y) + from.left, copy.width, copy.row(y - from.top));
    for (const RECT& r : target.rects())
        for (int y = r.top; y < r.bottom; ++y)
            std::copy_n(copy.row(y - dy - from.top) + (r.left - dx - from.left), r.right - r.left,
                        pixels.row(y) + r.left);
    root->dirty.push_back(target.bounds());
}

}  // namespace

PlacementBefore note_placement(WindowObject* w) {
    PlacementBefore before;
    before.showed = is_visible_chain(w);
    if (!before.showed) return before;
    before.outline = visible_outline(w);
    before.in_parent = outline_within_parent(w);
    before.in_root = window_rect_in_root(w);
    return before;
}

void expose_placement(WindowObject* w, const PlacementBefore& before, UINT flags) {
    if (flags & SWP_NOREDRAW) return;
    if (shows_only_frame(w)) {
        // Of an iconic window only the icon shows, painted when a window that showed is minimised (one that
        // did not keeps SWP_SHOWWINDOW).
        if ((flags & swp_state_changed) && !(flags & SWP_SHOWWINDOW)) owe_icon_frame(w);
        return;
    }
    RegionData now = visible_outline(w);
    RegionData kept = (flags & SWP_NOCOPYBITS) ? RegionData() : before.outline.intersected(now);
    if (w->parent && !kept.empty()) move_pixels(w, before.in_root, kept);
    RegionData uncovered = now.subtracted(kept);
    invalidate_window(w, &uncovered, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    if (flags & SWP_FRAMECHANGED) {
        RECT whole{0, 0, w->window_rect.right - w->window_rect.left, w->window_rect.bottom - w->window_rect.top};
        RegionData frame = RegionData(whole).subtracted(RegionData(client_in_window(w)));
        invalidate_window(w, &frame, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    }
    // Other top-level windows keep their own pixels, so only a child uncovers anything of another window.
    WindowObject* parent = parent_window(w);
    if (!parent) return;
    RegionData left = before.in_parent.subtracted(outline_where_it_lies(w));
    RECT client = client_in_window(parent);
    left.offset(client.left, client.top);
    invalidate_window(parent, &left, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void erase_after_placement(HWND hwnd, UINT flags) {
    WindowObject* w = window_object(hwnd);
    if (!w) return;
    if (flags & SWP_SHOWWINDOW) {
        erase_now(w, 0);
        return;
    }
    // A child minimised leaves its parent's erase to the parent's paint.
    if ((flags & swp_state_changed) && w->parent && w->is_iconic()) return;
    const UINT only_moved = SWP_NOSIZE | SWP_NOZORDER | SWP_NOCLIENTSIZE;
    const UINT asked = only_moved | SWP_NOMOVE | SWP_NOCLIENTMOVE | SWP_FRAMECHANGED | SWP_HIDEWINDOW;
    if ((flags & SWP_DEFERERASE) || (flags & asked) == only_moved) return;
    WindowObject* parent = parent_window(w);
    erase_now(parent ? parent : w, 0);
}
