// Activation of top-level windows, shared by showing, hiding, clicks and the display's focus events.
#pragma once
#include "platform/types.h"

void set_active_window(HWND hwnd);
void activate_next_top_level(HWND leaving);
