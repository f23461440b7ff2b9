// Device contexts: getting, releasing, selecting objects, clipping, attributes.
#pragma once
#include "platform/types.h"

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
int GetClipBox(HDC dc, LPRECT rect);
int SelectClipRgn(HDC dc, HRGN region);
int GetDeviceCaps(HDC dc, int index);
enum : int { BITSPIXEL = 12, PLANES = 14, HORZRES = 8, VERTRES = 10, LOGPIXELSY = 90 };
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF GetPixel(HDC dc, int x, int y);
