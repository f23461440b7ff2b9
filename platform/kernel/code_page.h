// Conversion from the ANSI code page, which here is always GBK (936), to UTF-16.
#pragma once
#include "platform/types.h"

enum : UINT { CP_ACP = 0 };

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int count, LPWSTR wide, int wide_count);
