// System metrics and system colours.
#pragma once
#include "platform/types.h"

int GetSystemMetrics(int index);
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
BOOL SetSysColors(int count, const INT* elements, const COLORREF* colours);
