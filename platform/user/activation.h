// Activation of top-level windows, shared by showing, hiding, clicks and the display's focus events.
#pragma once
#include "platform/types.h"

// A click that activates says so in WM_ACTIVATE (WA_CLICKACTIVE).
void set_active_window(HWND hwnd, bool by_click = false);
void activate_next_top_level(HWND leaving);
