// The default window procedure.
#pragma once
#include "platform/types.h"

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
