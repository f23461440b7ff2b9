// Where windows lie: client origins in their top-level surface and on the screen, frames, client areas.
#pragma once
#include "platform/system_state.h"

POINT client_origin_in_root(WindowObject* w);  // root client coordinates
POINT client_origin_on_screen(WindowObject* w);
RECT window_rect_in_root(WindowObject* w);
// The client area a window that is not iconic has at this window rectangle (its parent's coordinates).
RECT client_rect_within(WindowObject* w, const RECT& window);
void recompute_client_rect(WindowObject* w);
void fit_top_level_pixels(WindowObject* w);  // its client pixels: lent by the display or its own
