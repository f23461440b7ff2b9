// A window's icon for the window manager and the task bar: _NET_WM_ICON with every size given.
#pragma once
#include <xcb/xcb.h>

#include <vector>

#include "platform/surface.h"
#include "platform/x11/x11_connection.h"

void set_window_icon(const X11Connection& x, xcb_window_t window, const std::vector<const Surface*>& images);
