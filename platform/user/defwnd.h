// The default window procedure.
#pragma once
#include "platform/types.h"

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// As DefWindowProcA, with the window text of WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH in UTF-16.
