// The layer's cursor images as X cursors, each made once and kept for the run (the layer's images live
// as long): Render's colour cursors, or two-colour core cursors where the server lacks them.
#pragma once
#include <xcb/xcb.h>

#include <map>

#include "platform/display.h"
#include "platform/display_scale.h"
#include "platform/x11/x11_connection.h"

class X11Cursors {
public:
    explicit X11Cursors(X11Connection& connection) : connection_(connection) {}
    X11Cursors(const X11Cursors&) = delete;
    X11Cursors& operator=(const X11Cursors&) = delete;
    // Cursors follow the desktop's scale as windows do: made at device size, the hot spot with them.
    void set_scale(const DisplayScale& scale) { scale_ = scale; }
    // The cursor for an image, the arrow for null; 0 when none could be made.
    xcb_cursor_t cursor_for(const CursorImage* image);

private:
    xcb_cursor_t arrow();
    xcb_cursor_t make(const CursorImage& image);
    // From the image's premultiplied ARGB at device size.
    xcb_cursor_t make_colour(const Surface& argb, POINT hotspot);
    xcb_cursor_t make_two_colour(const Surface& argb, POINT hotspot);

    X11Connection& connection_;
    DisplayScale scale_;
    std::map<const CursorImage*, xcb_cursor_t> made_;
    xcb_cursor_t arrow_ = 0;
    int render_ = -1;  // whether Render makes cursors here: unknown, no, yes
};
