// SDL cursors for the layer's cursor images, made once per image.
#include "platform/sdl/sdl_cursors.h"

#include <algorithm>

namespace {

constexpr uint32_t opaque = 0xFF000000u;

// Monochrome: the AND mask lets the screen through; otherwise XOR set is white and clear is black.
// Screen inversion (both set) has no equivalent in a colour cursor, so it shows through too.
uint32_t monochrome_pixel(const CursorImage& image, size_t i) {
    if (image.and_mask[i]) return 0;
    return image.xor_mask[i] ? 0xFFFFFFFFu : opaque;
}

bool has_alpha(const Surface& colour) {
    return std::any_of(colour.pixels.begin(), colour.pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
}

// The cursor's pixels as 0xAARRGGBB words; empty when the image lacks some of its masks.
Surface cursor_pixels(const CursorImage& image) {
    size_t count = size_t(image.width) * size_t(image.height);
    if (image.and_mask.size() < count ||
        (image.monochrome ? image.xor_mask.size() : image.colour.pixels.size()) < count)
        return {};
    Surface argb(image.width, image.height);
    // Colour images without an alpha channel rely on the mask alone.
    bool alpha = !image.monochrome && has_alpha(image.colour);
    for (int y = 0; y < image.height; ++y) {
        uint32_t* row = argb.row(y);
        for (int x = 0; x < image.width; ++x) {
            size_t i = size_t(y) * size_t(image.width) + size_t(x);
            if (image.monochrome)
                row[x] = monochrome_pixel(image, i);
            else if (image.and_mask[i])
                row[x] = 0;
            else
                row[x] = alpha ? image.colour.at(x, y) : image.colour.at(x, y) | opaque;
        }
    }
    return argb;
}

SDL_Cursor* make_cursor(const CursorImage& image, const DisplayScale& scale) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    Surface argb = cursor_pixels(image);
    if (argb.width == 0) return nullptr;
    POINT hotspot = image.hotspot;
    if (!scale.identity()) {
        Surface scaled(scale.to_device(argb.width), scale.to_device(argb.height));
        scale.scale_pixels(argb, scaled, scaled.bounds());
        argb = std::move(scaled);
        hotspot = scale.to_device(hotspot);
    }
    // SDL copies the pixels; the surface only borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.pixels.data(), argb.width, argb.height, 32,
                                                              argb.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, int(hotspot.x), int(hotspot.y));
    SDL_FreeSurface(surface);
    return cursor;
}

}  // namespace

SDL_Cursor* SdlCursors::cursor_for(const CursorImage* image) {
    if (!image) {
        // The default cursor of an X window is the root's, not an arrow: ask for the arrow itself.
        if (!arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        return arrow_;
    }
    auto it = made_.find(image);
    if (it != made_.end()) return it->second;
    SDL_Cursor* cursor = make_cursor(*image, scale_);
    if (cursor) made_.emplace(image, cursor);
    return cursor;
}
