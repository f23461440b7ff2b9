// What a window tells the window manager about itself: size, frame, kind, owner, class, process, title.
#pragma once
#include <xcb/xcb.h>

#include <string>

#include "platform/display.h"
#include "platform/x11/x11_connection.h"

// Every property of a new window, before it is first mapped. `owner` is the window it belongs to, or 0.
void set_window_hints(const X11Connection& x, xcb_window_t window, const SurfaceRequest& request, xcb_window_t owner);
// The client area's place and size, the size held fixed unless the window may be resized.
void set_size_hints(const X11Connection& x, xcb_window_t window, const RECT& client, bool resizable);
// The title in the four properties managers and pagers read, as UTF8_STRING, which decodes exactly.
void set_window_title(const X11Connection& x, xcb_window_t window, const std::string& utf8);
