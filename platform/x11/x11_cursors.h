// The layer's cursor images as X cursors, each made once and kept for the run (the layer's images live
// as long): Render's colour cursors, or two-colour core cursors where the server lacks them.
#pragma once
#include <xcb/xcb.h>

#include <map>

#include "platform/display.h"
#include "platform/x11/x11_connection.h"

class X11Cursors {
public:
    explicit X11Cursors(X11Connection& connection) : connection_(connection) {}
    X11Cursors(const X11Cursors&) = delete;
    X11Cursors& operator=(const X11Cursors&) = delete;
    // The cursor for an image, the arrow for null; 0 when none could be made.
    xcb_cursor_t cursor_for(const CursorImage* image);

private:
    xcb_cursor_t arrow();
    xcb_cursor_t make(const CursorImage& image);
    xcb_cursor_t make_colour(const CursorImage& image);
    xcb_cursor_t make_two_colour(const CursorImage& image);

    X11Connection& connection_;
    std::map<const CursorImage*, xcb_cursor_t> made_;
    xcb_cursor_t arrow_ = 0;
    int render_ = -1;  // whether Render makes cursors here: unknown, no, yes
};
