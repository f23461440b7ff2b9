// A cursor image as a display hands it to its system: 0xAARRGGBB words at device size, and the hotspot.
#pragma once
#include <optional>

#include "platform/display.h"
#include "platform/display_scale.h"
#include "platform/surface.h"

struct DeviceCursor {
    Surface argb;
    POINT hotspot{0, 0};
};

// Straight alpha (SDL's) or premultiplied (X Render's).
enum class CursorAlpha { straight, premultiplied };

// Monochrome: the AND mask lets the screen through; otherwise XOR set is white and clear is black. Screen
// inversion (both set) has no colour cursor's equivalent, so it shows through too. Colour images without
// an alpha channel rely on the mask alone. Nothing when the image is empty or lacks some of its masks.
std::optional<DeviceCursor> device_cursor(const CursorImage& image, const DisplayScale& scale, CursorAlpha alpha);
