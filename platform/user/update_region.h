// Update regions across the tree: invalidating and validating a window and its children, what of the
// update lies in the client area, and which window paints next.
#pragma once
#include "platform/gdi/region_data.h"
#include "platform/system_state.h"

// Where w's client area lies in its window coordinates.
RECT client_in_window(const WindowObject* w);
// The update region's part in the client area, in client coordinates.
RegionData client_update(const WindowObject* w);
// Whether a WM_PAINT is owed: an update region, a frame to draw, or an internal paint.
bool needs_paint(const WindowObject* w);

// Adds an area in w's window coordinates (null: the whole window) to the update regions of w and, as
// the RDW_ flags and WS_CLIPCHILDREN say, of its children, which always owe an erase and their frame.
void invalidate_window(WindowObject* w, const RegionData* window_area, UINT flags);
// An iconic window's whole frame, its icon, owed (WM_NCPAINT with 1), and nothing else of it.
void owe_icon_frame(WindowObject* w);
// RedrawWindow's invalidation: an area in client coordinates (null: the client area, or with
// RDW_FRAME the whole window).
void invalidate_client(WindowObject* w, const RegionData* client_area, UINT flags);
// RDW_INTERNALPAINT: a WM_PAINT owed with nothing to update, to w and the children it paints with.
void ask_internal_paint(WindowObject* w, UINT flags);
// RedrawWindow's validation: removes a client area (null: everything) from the update regions of w
// and the children invalidation would reach; RDW_NOERASE and RDW_NOFRAME drop what is owed, and
// RDW_NOINTERNALPAINT the internal paint.
void validate_client(WindowObject* w, const RegionData* client_area, UINT flags);
// A window that paints takes what shows of it out of the update regions of the ancestors that would
// paint over it, so that their later paint leaves it be.
void take_out_of_ancestors(WindowObject* w);
// BeginPaint takes the update region and what is owed with it (an internal paint goes with the
// WM_PAINT message that was taken for it).
void clear_update(WindowObject* w);

// The first window that needs a WM_PAINT, among all or among one window and its descendants.
WindowObject* window_needing_paint(HWND within = nullptr);
