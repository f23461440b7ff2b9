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

SDL_Cursor* make_cursor(const CursorImage& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    size_t count = size_t(image.width) * size_t(image.height);
    if (image.and_mask.size() < count ||
        (image.monochrome ? image.xor_mask.size() : image.colour.pixels.size()) < count)
        return nullptr;
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!argb) return nullptr;
    // Colour images without an alpha channel rely on the mask alone.
    bool alpha = !image.monochrome && has_alpha(image.colour);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(argb->pixels) + size_t(y) * size_t(argb->pitch));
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
    SDL_Cursor* cursor = SDL_CreateColorCursor(argb, int(image.hotspot.x), int(image.hotspot.y));
    SDL_FreeSurface(argb);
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
    SDL_Cursor* cursor = make_cursor(*image);
    if (cursor) made_.emplace(image, cursor);
    return cursor;
}
