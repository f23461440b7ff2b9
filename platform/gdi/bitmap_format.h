// How a bitmap's format stores a colour: 32-bit pixels keep it; a monochrome bitmap holds only black
// and white, and each kind of drawing chooses between them its own way, as GDI does.
#pragma once
#include <cstdint>

#include "platform/surface.h"

inline constexpr uint32_t black_pixel = 0xFF000000u, white_pixel = 0xFFFFFFFFu;

// A colour surface keeps the top byte of GDI's 32-bit words flipped: what GDI draws has alpha 0 in its
// words and is opaque on a surface. The flip turns either into the other, where bits come in and go out.
inline uint32_t flip_gdi_alpha(uint32_t word) { return word ^ 0xFF000000u; }

// The nearer of black and white: how DIB bits land in a monochrome bitmap.
uint32_t nearest_monochrome(uint32_t pixel);

// A brush made ready for a format: 8x8 pixels, repeated from the surface's top left. A monochrome
// format dithers a colour by its brightness, so that a grey shows as a pattern of black and white.
struct BrushPixels {
    uint32_t rows[8][8];
    bool uniform;
    uint32_t at(int x, int y) const { return rows[y & 7][x & 7]; }
};
BrushPixels solid_pixels(uint32_t pixel);
BrushPixels brush_pixels(COLORREF colour, bool monochrome);

// A DC's text and background colours as a format stores them.
struct TextPixels {
    uint32_t text, background;
};
TextPixels text_pixels(COLORREF text, COLORREF background, bool monochrome);

// What a blit's source pixels become in the destination's format. From monochrome to colour, black
// takes the destination DC's text colour and white its background colour; from colour to monochrome,
// the source DC's background colour becomes white and every other colour black.
struct SourceConversion {
    enum class Kind { none, to_colour, to_monochrome } kind = Kind::none;
    uint32_t black = 0, white = 0;  // to_colour
    uint32_t background = 0;        // to_monochrome
    uint32_t operator()(uint32_t pixel) const {
        switch (kind) {
        case Kind::to_colour: return (pixel & 0xFFFFFFu) ? white : black;
        case Kind::to_monochrome: return (pixel & 0xFFFFFFu) == background ? white_pixel : black_pixel;
        case Kind::none: break;
        }
        return pixel;
    }
};
SourceConversion source_conversion(bool from_monochrome, COLORREF from_background, bool to_monochrome, COLORREF to_text,
                                   COLORREF to_background);
