// The system colours and their brushes.
#pragma once
#include "platform/types.h"

DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
BOOL SetSysColors(int count, const INT* elements, const COLORREF* colours);
