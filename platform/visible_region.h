// What of a window shows on its native surface, clipped by its ancestors, siblings, children and regions.
#pragma once
#include "platform/region_data.h"
#include "platform/system_state.h"

// The part of w's client area that shows on its native surface, in w's client coordinates.
RegionData visible_region(WindowObject* w, bool clip_children);
