// 32-bit pixel surfaces: what bitmaps and top-level windows draw into.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/types.h"

// Pixels are stored as 32-bit words 0xAARRGGBB, which is B, G, R, A in memory, as a 32-bit DIB.
// A surface owns its pixels (rows one after another in `pixels`), or borrows memory a display shows
// from, whose rows may be further apart; a copy of either owns its pixels.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // owned pixels; empty while borrowing

    Surface() = default;
    Surface(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    static Surface borrowing(uint32_t* memory, int w, int h, int words_per_row) {
        Surface s;
        s.width = w;
        s.height = h;
        s.borrowed_ = memory;
        s.stride_ = words_per_row;
        return s;
    }
    Surface(const Surface& other) : width(other.width), height(other.height), pixels(other.pixels) {
        if (other.borrowed_) copy_rows_of(other);
    }
    Surface& operator=(const Surface& other) {
        if (this != &other) *this = Surface(other);
        return *this;
    }
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;

    uint32_t* row(int y) { return base() + size_t(y) * size_t(words_per_row()); }
    const uint32_t* row(int y) const { return base() + size_t(y) * size_t(words_per_row()); }
    uint32_t at(int x, int y) const { return row(y)[x]; }
    RECT bounds() const { return RECT{0, 0, width, height}; }
    bool borrowed() const { return borrowed_ != nullptr; }
    int words_per_row() const { return borrowed_ ? stride_ : width; }

private:
    uint32_t* base() { return borrowed_ ? borrowed_ : pixels.data(); }
    const uint32_t* base() const { return borrowed_ ? borrowed_ : pixels.data(); }
    void copy_rows_of(const Surface& other) {
        pixels.resize(size_t(width) * size_t(height));
        for (int y = 0; y < height; ++y) std::copy_n(other.row(y), width, row(y));
    }

    uint32_t* borrowed_ = nullptr;
    int stride_ = 0;
};

inline uint32_t pixel_from_colorref(COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF colorref_from_pixel(uint32_t p) { return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16); }
