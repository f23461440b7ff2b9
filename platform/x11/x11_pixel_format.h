// The layer's XRGB pixels in the layout of a TrueColor visual of any depth.
#pragma once
#include <array>
#include <cstdint>

#include "platform/surface.h"
#include "platform/x11/x11_connection.h"

class PixelConverter {
public:
    explicit PixelConverter(const PixelFormat& format);
    // The rectangle r of `from` into memory laid out as the visual's image rows, `to` its top left.
    void convert(const Surface& from, const RECT& r, uint8_t* to, size_t bytes_per_row) const;

private:
    // Each channel's 8 bits placed where the visual keeps the channel, widened or narrowed to its bits.
    std::array<uint32_t, 256> red_{}, green_{}, blue_{};
    int bytes_per_pixel_ = 4;
    bool swap_ = false;
};
