// Placement: showing, hiding, minimising and restoring windows, moving and sizing them, their z-order and regions.
#pragma once
#include "platform/system_state.h"

// After a window is hidden: another window takes the activation, and the focus leaves it, as on Windows.
void leave_hidden_window(HWND hwnd);
// Makes the window fill its parent's client area (a top-level window the screen), with the flags' way
// of showing and activating; its normal place is kept for restoring.
void maximize(HWND hwnd, UINT flags);
