// The X11 display's connection: the server DISPLAY names, the screen it names, the visual windows use.
#pragma once
#include <xcb/xcb.h>

#include "platform/x11/x11_atoms.h"

// How the server stores a pixel of the windows' visual in an image.
struct PixelFormat {
    int depth = 0;
    int bits_per_pixel = 0;
    uint32_t red_mask = 0, green_mask = 0, blue_mask = 0;
    bool lsb_first = true;  // the image byte order
    // The layer's own 0x00RRGGBB words as they stand, on this machine's byte order.
    bool is_xrgb() const;
};

class X11Connection {
public:
    X11Connection() = default;
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;
    ~X11Connection();

    enum class Opened { ready, no_server, palette };
    // Opens DISPLAY's server on its screen (":N.S" is screen S) and finds a TrueColor visual there.
    Opened open();
    xcb_connection_t* get() const { return connection_; }
    const xcb_screen_t& screen() const { return *screen_; }
    int screen_number() const { return screen_number_; }
    xcb_window_t root() const { return screen_->root; }
    xcb_visualid_t visual() const { return visual_; }
    xcb_colormap_t colormap() const { return colormap_; }
    const PixelFormat& format() const { return format_; }
    const Atoms& atoms() const { return atoms_; }
    // Sends what is queued; ends the process if the server has gone.
    void flush();

private:
    bool choose_visual();

    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
    int screen_number_ = 0;
    xcb_visualid_t visual_ = 0;
    xcb_colormap_t colormap_ = 0;
    PixelFormat format_;
    Atoms atoms_;
};
