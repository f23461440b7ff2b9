// Update regions across the tree: invalidating a window and what lies under an area, and who paints next.
#pragma once
#include "platform/region_data.h"
#include "platform/system_state.h"

// Adds to the update region; region null means the whole client area.
void invalidate_window(WindowObject* w, const RegionData* client_region, bool erase, UINT flags);
// Invalidates what lies under an area of a parent's client area (or of the screen, parent null).
void expose_area(WindowObject* parent, const RECT& rect);
WindowObject* window_needing_paint();
