// What of a window shows on its native surface, clipped by its ancestors, siblings, children and regions.
#pragma once
#include "platform/gdi/region_data.h"
#include "platform/system_state.h"

// The part of w's client area that shows on its native surface, in w's client coordinates.
RegionData visible_region(WindowObject* w, bool clip_children);
// What of the whole window (frame included, children not taken out) shows, in w's window coordinates:
// what a change of placement compares before and after.
RegionData visible_outline(WindowObject* w);
// The same in the coordinates of w's window rectangle (its parent's client area, or the screen).
RegionData outline_within_parent(WindowObject* w);
