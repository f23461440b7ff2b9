// The window manager's side: whether one runs, the frame it puts around a kind of window, and the
// startup notification that the launcher waits for.
#pragma once
#include <xcb/xcb.h>

#include "platform/display.h"
#include "platform/x11/x11_connection.h"

bool window_manager_running(const X11Connection& x);
// The frame around a window of this kind, learnt from a hidden window of the same kind; all zero when the
// manager does not say in time.
FrameExtents probe_frame_extents(X11Connection& x, const SurfaceRequest& kind);
// Tells the launcher that started us (DESKTOP_STARTUP_ID) that our window is up, once; the variable is
// taken out of the environment so that the programs we start do not answer for it again.
void complete_startup_notification(X11Connection& x);
// The launch a window belongs to (_NET_STARTUP_ID), while the launcher has not been told yet.
void tag_with_startup_id(X11Connection& x, xcb_window_t window);
// Sent to the root as window managers expect their requests: _NET_ACTIVE_WINDOW, WM_CHANGE_STATE, pongs.
void send_to_root(X11Connection& x, xcb_window_t window, xcb_atom_t type, const uint32_t (&data)[5]);
