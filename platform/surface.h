// 32-bit pixel surfaces: what bitmaps and top-level windows draw into.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/types.h"

// Pixels are stored as 32-bit words 0xAARRGGBB, which is B, G, R, A in memory, as a 32-bit DIB.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Surface() = default;
    Surface(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    uint32_t* row(int y) { return pixels.data() + size_t(y) * size_t(width); }
    const uint32_t* row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
    uint32_t at(int x, int y) const { return row(y)[x]; }
    RECT bounds() const { return RECT{0, 0, width, height}; }
};

inline uint32_t pixel_from_colorref(COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF colorref_from_pixel(uint32_t p) {
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}
