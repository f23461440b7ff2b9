// The `PicBtn` unit kind: a button drawn from pictures, one for each look it can have.
#pragma once
#include "ui/unit_kinds.h"

// The picture button's own event.
enum : int32_t { picture_button_event_clicked = 0 };

// How a picture button looks at the moment.
enum picture_button_look : int { picture_button_normal = 0, picture_button_hover = 1, picture_button_pressed = 2 };

// The look of a picture button window, or -1 when the window is no picture button (for tests and tools).
int picture_button_visual_state(HWND window);
