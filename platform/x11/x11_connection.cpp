// The X11 display's connection to the server, its screen, and the visual its windows are made with.
#include "platform/x11/x11_connection.h"

#include <cstdio>

#include "platform/x11/x11_errors.h"

namespace {

xcb_screen_t* numbered_screen(const xcb_setup_t* setup, int number) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < number && it.rem; ++i) xcb_screen_next(&it);
    return it.rem ? it.data : nullptr;
}

const xcb_visualtype_t* root_visual_type(const xcb_screen_t* screen, uint8_t* depth) {
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual) {
                *depth = d.data->depth;
                return v.data;
            }
    return nullptr;
}

int bits_per_pixel_of(const xcb_setup_t* setup, uint8_t depth) {
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) return f.data->bits_per_pixel;
    return 0;
}

}  // namespace

X11Connection::~X11Connection() {
    if (connection_) xcb_disconnect(connection_);
}

X11Connection::Opened X11Connection::open() {
    connection_ = xcb_connect(nullptr, &screen_number_);
    if (xcb_connection_has_error(connection_)) return Opened::no_server;
    screen_ = numbered_screen(xcb_get_setup(connection_), screen_number_);
    if (!screen_ || !atoms_.intern(connection_)) return Opened::no_server;
    if (!choose_visual()) {
        std::fputs("xiaomian: the display has a palette of colours; the program needs 15 bits per pixel or more\n",
                   stderr);
        return Opened::palette;
    }
    return Opened::ready;
}

// The root window's visual when it is TrueColor of 15 bits or more, whatever their layout (15, 16, 24
// and 30 bits are met): the layer's pixels are converted into it. Anything else is a palette, into which
// no such conversion exists.
bool X11Connection::choose_visual() {
    uint8_t depth = 0;
    const xcb_visualtype_t* type = root_visual_type(screen_, &depth);
    if (!type || type->_class != XCB_VISUAL_CLASS_TRUE_COLOR || depth < 15) return false;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    format_ = PixelFormat{depth,           bits_per_pixel_of(setup, depth),
                          type->red_mask,  type->green_mask,
                          type->blue_mask, setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST};
    visual_ = type->visual_id;
    colormap_ = screen_->default_colormap;
    return format_.bits_per_pixel == 16 || format_.bits_per_pixel == 32;
}

void X11Connection::flush() {
    xcb_flush(connection_);
    end_if_connection_lost(connection_);
}
