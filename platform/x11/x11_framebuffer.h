// A window's pixels as the server reads them: a shared-memory segment (MIT-SHM), or memory of our own
// sent with PutImage where the extension is missing or the server is on another machine.
#pragma once
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <memory>
#include <vector>

#include "platform/display_scale.h"
#include "platform/surface.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_pixel_format.h"

class X11Framebuffer {
public:
    X11Framebuffer(X11Connection& connection, bool shared_memory);
    X11Framebuffer(const X11Framebuffer&) = delete;
    X11Framebuffer& operator=(const X11Framebuffer&) = delete;
    ~X11Framebuffer();

    // Memory for width × height pixels, what was there before gone; false when none can be had.
    bool resize(int width, int height);
    // The memory as the layer's own pixel words when the visual stores them so, else null.
    Surface* lendable() { return lent_.width ? &lent_ : nullptr; }
    // Sends the rectangles of `pixels` (already clipped to the surface) to the window.
    void put(xcb_window_t window, xcb_gcontext_t gc, const Surface& pixels, const std::vector<RECT>& rects);
    // Makes the rectangles of the device's pixels (device coordinates, within the surface) from the program's
    // smaller `pixels` at `scale`, and sends them; nothing where the memory to scale into cannot be had.
    void put_scaled(xcb_window_t window, xcb_gcontext_t gc, const DisplayScale& scale, const Surface& pixels,
                    const std::vector<RECT>& rects);

private:
    void release();
    bool attach_segment(size_t bytes);
    void store(const Surface& pixels, const RECT& r);
    void send(xcb_window_t window, xcb_gcontext_t gc, const std::vector<RECT>& rects);
    void put_rows(xcb_window_t window, xcb_gcontext_t gc, const RECT& r);

    X11Connection& connection_;
    PixelConverter converter_;
    bool shared_memory_;
    int width_ = 0, height_ = 0;
    size_t bytes_per_row_ = 0;
    uint8_t* memory_ = nullptr;  // the segment's mapping, or own_'s data
    std::unique_ptr<uint8_t[]> own_;
    xcb_shm_seg_t segment_ = 0;
    Surface lent_;
    Surface staged_;  // scaled: the device's pixels as the layer's words, where the visual stores others
};

// Whether the server can read a segment of ours: it has MIT-SHM and runs on this machine.
bool server_shares_memory(X11Connection& connection);
