// The top-level windows' native surfaces: making them, presenting what was drawn, finding the window of a surface.
#pragma once
#include "platform/system_state.h"

void present_surfaces();
WindowObject* window_for_surface(uint32_t surface);
// What the display is asked for a top-level window's native window.
SurfaceRequest surface_request(WindowObject* w);
// The top-level window's native window with its pixels, its title and its big icon; false, with nothing
// made, when the display or the memory for its pixels fails.
bool make_native_surface(WindowObject* w);
// The window's big icon on its native window, in every size the desktop may want.
void show_big_icon(WindowObject* w);
