// A window shape cut from a bitmap: every pixel except those of one colour.
#pragma once
#include "platform/win32.h"

// A region (owned by the caller) of the bitmap's pixels whose colour is not `transparent`, the union
// of each row's runs of such pixels; null when the bitmap cannot be read.
HRGN region_without_colour(HBITMAP bitmap, COLORREF transparent);
