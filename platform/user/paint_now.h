// Painting at once: the WM_NCPAINT and WM_ERASEBKGND a window is owed, sent as Windows sends them when
// an area is exposed, and the walks of RDW_ERASENOW and RDW_UPDATENOW through the tree.
#pragma once
#include "platform/system_state.h"

// WM_NCPAINT when the frame is owed: wParam 1 when the whole window is to be updated, else the update
// region in screen coordinates. The frame's part of the update region is then done.
void send_owed_frame(HWND hwnd);
// WM_ERASEBKGND when an erase is owed and something of the client area is to be updated, with the DC
// given (BeginPaint's) or one clipped to the update region. Returns whether the window erased; an
// answer of 0 leaves the erase to the paint, whose BeginPaint then reports fErase.
bool send_owed_erase(HWND hwnd, HDC paint_dc);

// The frames and erases owed in w and in the children it does not paint over (all of them with
// RDW_ALLCHILDREN, none with RDW_NOCHILDREN). Nothing while an ancestor that paints over its children
// still has an update region: its own paint comes first.
void erase_now(WindowObject* w, UINT flags);
// WM_PAINT, at once, to w and the same children, wherever something is to be updated.
void update_now(WindowObject* w, UINT flags);
