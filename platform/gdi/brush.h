// Brushes and filling.
#pragma once
#include "platform/types.h"

HBRUSH CreateSolidBrush(COLORREF colour);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
