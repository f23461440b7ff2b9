// SDL cursors for the layer's cursor images, made once per image.
#include "platform/sdl/sdl_cursors.h"

#include <optional>

#include "platform/cursor_pixels.h"

namespace {

SDL_Cursor* make_cursor(const CursorImage& image, const DisplayScale& scale) {
    std::optional<DeviceCursor> device = device_cursor(image, scale, CursorAlpha::straight);
    if (!device) return nullptr;
    Surface& argb = device->argb;
    // SDL copies the pixels; the surface only borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.pixels.data(), argb.width, argb.height, 32,
                                                              argb.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, int(device->hotspot.x), int(device->hotspot.y));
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
