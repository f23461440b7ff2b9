// Window DCs: where a window's DC draws on its top-level surface, its clip, and handing what it drew on.
#pragma once
#include "platform/gdi/gdi_object.h"

HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
// Creates a DC for a window; while painting, its clip is limited to the update region.
HDC make_window_dc(HWND hwnd, const RegionData* update);
