// Which window a point falls on, through the z-order, visibility and window regions.
#pragma once
#include <vector>

#include "platform/system_state.h"

// The deepest window shown at a point given in the coordinates of the windows listed (topmost first).
HWND window_at(const std::vector<HWND>& z_order, POINT p);
