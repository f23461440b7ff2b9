// The top-level windows' native surfaces: presenting what was drawn, finding the window of a surface.
#pragma once
#include "platform/system_state.h"

void present_surfaces();
WindowObject* window_for_surface(uint32_t surface);
