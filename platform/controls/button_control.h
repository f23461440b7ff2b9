// The system's "Button" class, as far as a box needs it: a push button, default or not, that takes a
// click and the space bar and tells its parent with WM_COMMAND/BN_CLICKED, and answers for its state
// and style (BM_GETSTATE, BM_SETSTATE, BM_GETCHECK, BM_SETSTYLE, WM_GETDLGCODE) as Windows' does.
#pragma once
#include "platform/types.h"

LRESULT CALLBACK button_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
constexpr int button_window_extra = 2 * int(sizeof(LONG_PTR));  // the font, the press state
