// The scale an X desktop has set, read from the server's root window and its XSETTINGS manager with xcb.
#pragma once
#include <xcb/xcb.h>

#include "platform/display_scale.h"

// How a reply is waited for: the caller's own wait (the X11 display bounds its waits in time), to be freed
// with free; null for none.
using X11ReplyWait = void* (*)(xcb_connection_t* connection, unsigned int sequence);
// xcb's own wait, for a connection whose waits are bounded elsewhere (a thread joined within a time).
void* xcb_reply_wait(xcb_connection_t* connection, unsigned int sequence);

// RESOURCE_MANAGER's Xft.dpi and the XSETTINGS manager's settings of the given screen (GDK_SCALE, from the
// environment, is left to the caller). Three round trips; what the server lacks stays empty.
X11ScaleSources read_scale_settings(xcb_connection_t* connection, xcb_window_t root, int screen_number,
                                    X11ReplyWait wait);
// The scale of a desktop whose server gave these settings, and GDK_SCALE from the environment.
DisplayScale x11_desktop_scale(X11ScaleSources sources);
