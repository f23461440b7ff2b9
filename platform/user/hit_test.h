// Which window a point falls on, through the z-order, visibility and window regions.
#pragma once
#include <vector>

#include "platform/system_state.h"

// The deepest window shown at a point given in the coordinates of the windows listed (topmost first),
// leaving out the windows passed over and what lies in them.
HWND window_at(const std::vector<HWND>& z_order, POINT p, const std::vector<HWND>& passed = {});
// The window a point on the screen falls on and its answer to WM_NCHITTEST, there: a window that answers
// HTTRANSPARENT lets the point through to the windows beneath it. Null where the point is on no window.
HWND window_hit(POINT screen, int* hit);
