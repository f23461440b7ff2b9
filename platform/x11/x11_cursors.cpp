// The layer's cursor images as X cursors: Render's colour cursors from the image's premultiplied ARGB,
// or, where the server lacks them, core cursors of two colours, black and white, with a mask. The arrow
// is the cursor theme's, as other programs on the desktop show it.
#include "platform/x11/x11_cursors.h"

#include <xcb/render.h>
#include <xcb/xcb_cursor.h>
#include <xcb/xcb_renderutil.h>

#include <cstdlib>
#include <vector>

#include "platform/cursor_pixels.h"
#include "platform/x11/x11_replies.h"

namespace {

bool render_makes_cursors(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_render_id);
    if (!extension || !extension->present) return false;
    auto* version = x11_reply<xcb_render_query_version_reply_t>(c, xcb_render_query_version(c, 0, 11));
    bool yes = version && (version->major_version > 0 || version->minor_version >= 5);
    std::free(version);
    return yes;
}

// A depth-1 pixmap of the image's size, a bit set wherever `set` says, in the server's bit order.
xcb_pixmap_t bitmap(xcb_connection_t* c, xcb_window_t root, const Surface& image, bool (*set)(uint32_t)) {
    size_t stride = (size_t(image.width) + 31) / 32 * 4;
    std::vector<uint8_t> bits(stride * size_t(image.height), 0);
    bool lsb = xcb_get_setup(c)->bitmap_format_bit_order == XCB_IMAGE_ORDER_LSB_FIRST;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (set(image.at(x, y)))
                bits[size_t(y) * stride + size_t(x) / 8] |= uint8_t(lsb ? 1u << (x % 8) : 0x80u >> (x % 8));
    xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 1, pixmap, root, uint16_t(image.width), uint16_t(image.height));
    xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(image.width), uint16_t(image.height), 0, 0, 0, 1,
                  uint32_t(bits.size()), bits.data());
    xcb_free_gc(c, gc);
    return pixmap;
}

}  // namespace

xcb_cursor_t X11Cursors::cursor_for(const CursorImage* image) {
    if (!image) return arrow();
    auto it = made_.find(image);
    if (it != made_.end()) return it->second;
    xcb_cursor_t cursor = make(*image);
    if (cursor) made_.emplace(image, cursor);
    return cursor;
}

// The default cursor of an X window is its parent's, the root's, not an arrow: the arrow is asked for.
xcb_cursor_t X11Cursors::arrow() {
    if (arrow_) return arrow_;
    xcb_cursor_context_t* context = nullptr;
    auto* screen = const_cast<xcb_screen_t*>(&connection_.screen());
    if (xcb_cursor_context_new(connection_.get(), screen, &context) < 0) return 0;
    arrow_ = xcb_cursor_load_cursor(context, "left_ptr");
    xcb_cursor_context_free(context);
    return arrow_;
}

xcb_cursor_t X11Cursors::make(const CursorImage& image) {
    std::optional<DeviceCursor> device = device_cursor(image, scale_, CursorAlpha::premultiplied);
    if (!device) return 0;
    if (render_ < 0) render_ = render_makes_cursors(connection_.get()) ? 1 : 0;
    xcb_cursor_t cursor = render_ ? make_colour(device->argb, device->hotspot) : 0;
    return cursor ? cursor : make_two_colour(device->argb, device->hotspot);
}

xcb_cursor_t X11Cursors::make_colour(const Surface& image, POINT hotspot) {
    xcb_connection_t* c = connection_.get();
    auto* formats = x11_reply<xcb_render_query_pict_formats_reply_t>(c, xcb_render_query_pict_formats(c));
    const xcb_render_pictforminfo_t* argb32 =
        formats ? xcb_render_util_find_standard_format(formats, XCB_PICT_STANDARD_ARGB_32) : nullptr;
    xcb_render_pictformat_t format = argb32 ? argb32->id : 0;
    std::free(formats);
    if (!format) return 0;
    std::vector<uint32_t> argb = image.pixels;
    if (xcb_get_setup(c)->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        for (uint32_t& p : argb) p = __builtin_bswap32(p);
    xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, 32, pixmap, connection_.root(), uint16_t(image.width), uint16_t(image.height));
    xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(image.width), uint16_t(image.height), 0, 0, 0, 32,
                  uint32_t(argb.size() * 4), reinterpret_cast<const uint8_t*>(argb.data()));
    xcb_render_picture_t picture = xcb_generate_id(c);
    xcb_render_create_picture(c, picture, pixmap, format, 0, nullptr);
    xcb_cursor_t cursor = xcb_generate_id(c);
    xcb_render_create_cursor(c, cursor, picture, uint16_t(hotspot.x), uint16_t(hotspot.y));
    xcb_render_free_picture(c, picture);
    xcb_free_gc(c, gc);
    xcb_free_pixmap(c, pixmap);
    return cursor;
}

xcb_cursor_t X11Cursors::make_two_colour(const Surface& image, POINT hotspot) {
    xcb_connection_t* c = connection_.get();
    xcb_pixmap_t source = bitmap(c, connection_.root(), image, [](uint32_t p) {
        return ((p >> 16 & 0xFF) * 30 + (p >> 8 & 0xFF) * 59 + (p & 0xFF) * 11) / 100 >= 128;  // white
    });
    xcb_pixmap_t mask = bitmap(c, connection_.root(), image, [](uint32_t p) { return (p >> 24) >= 128; });
    xcb_cursor_t cursor = xcb_generate_id(c);
    xcb_create_cursor(c, cursor, source, mask, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, uint16_t(hotspot.x),
                      uint16_t(hotspot.y));
    xcb_free_pixmap(c, source);
    xcb_free_pixmap(c, mask);
    return cursor;
}
