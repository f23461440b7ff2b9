// What a change of placement uncovers, worked out as Windows does: what showed of the window before and
// after, the pixels kept by moving them along with the window, the areas of the window and of its
// parent left to repaint, and the erase Windows does before it reports the change.
#pragma once
#include "platform/gdi/region_data.h"
#include "platform/system_state.h"

// What Windows adds to the flags of the placement that minimises or restores a window; only that
// placement moves an iconic window.
constexpr UINT swp_state_changed = 0x8000;

struct PlacementBefore {
    bool showed = false;
    RegionData outline;    // what showed, in window coordinates
    RegionData in_parent;  // the same where the window lies (its parent's client area)
    RECT in_root{};        // the window's rectangle on its top-level surface
};

PlacementBefore note_placement(WindowObject* w);
// After the change (nothing with SWP_NOREDRAW): the pixels of what still shows move with the window
// (not with SWP_NOCOPYBITS), and what they do not cover is invalidated, in the window with its frame
// and children, and in the parent where the window no longer lies. SWP_FRAMECHANGED owes the frame. Of an
// iconic window only its icon's frame is owed, when a window that showed is minimised.
void expose_placement(WindowObject* w, const PlacementBefore& before, UINT flags);
// The erase owed at once: of a window being shown; otherwise of its parent (a top-level window's
// own), unless the window was only moved or SWP_DEFERERASE asks to wait for the paint.
void erase_after_placement(HWND hwnd, UINT flags);
