// A cursor image as a display hands it to its system.
#include "platform/cursor_pixels.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t opaque = 0xFF000000u;

bool usable(const CursorImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    size_t count = size_t(image.width) * size_t(image.height);
    return image.and_mask.size() >= count &&
           (image.monochrome ? image.xor_mask.size() : image.colour.pixels.size()) >= count;
}

bool has_alpha(const Surface& colour) {
    return std::any_of(colour.pixels.begin(), colour.pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
}

uint32_t premultiplied(uint32_t p) {
    uint32_t a = p >> 24;
    auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | channel((p >> 16) & 0xFF) << 16 | channel((p >> 8) & 0xFF) << 8 | channel(p & 0xFF);
}

uint32_t straight(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | channel((p >> 16) & 0xFF) << 16 | channel((p >> 8) & 0xFF) << 8 | channel(p & 0xFF);
}

Surface straight_argb(const CursorImage& image) {
    Surface argb(image.width, image.height, 0);
    bool alpha = !image.monochrome && has_alpha(image.colour);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            size_t i = size_t(y) * size_t(image.width) + size_t(x);
            if (image.and_mask[i]) continue;
            if (image.monochrome)
                argb.row(y)[x] = image.xor_mask[i] ? 0xFFFFFFFFu : opaque;
            else
                argb.row(y)[x] = alpha ? image.colour.at(x, y) : image.colour.at(x, y) | opaque;
        }
    return argb;
}

}  // namespace

// Scaled premultiplied, so that a filtered edge mixes no colour of a transparent pixel in.
std::optional<DeviceCursor> device_cursor(const CursorImage& image, const DisplayScale& scale, CursorAlpha alpha) {
    if (!usable(image)) return std::nullopt;
    DeviceCursor cursor{straight_argb(image), image.hotspot};
    if (scale.identity() && alpha == CursorAlpha::straight) return cursor;
    for (uint32_t& p : cursor.argb.pixels) p = premultiplied(p);
    if (!scale.identity()) {
        Surface scaled(scale.to_device(cursor.argb.width), scale.to_device(cursor.argb.height));
        scale.scale_pixels(cursor.argb, scaled, scaled.bounds());
        cursor.argb = std::move(scaled);
        cursor.hotspot = scale.to_device(cursor.hotspot);
    }
    if (alpha == CursorAlpha::straight)
        for (uint32_t& p : cursor.argb.pixels) p = straight(p);
    return cursor;
}
