// How colours land in colour and monochrome bitmaps.
#include "platform/gdi/bitmap_format.h"

namespace {

// The ordered dither: where in an 8x8 block each of 64 levels of brightness adds its white pixel.
constexpr uint8_t bayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},    {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21},
};

int red(COLORREF c) { return int(c & 0xFF); }
int green(COLORREF c) { return int((c >> 8) & 0xFF); }
int blue(COLORREF c) { return int((c >> 16) & 0xFF); }

uint32_t opposite(uint32_t monochrome) { return monochrome == white_pixel ? black_pixel : white_pixel; }

// Black and white stand for themselves in a monochrome bitmap; no other colour does.
bool exact_monochrome(COLORREF colour, uint32_t* pixel) {
    if (colour != 0x000000 && colour != 0xFFFFFF) return false;
    *pixel = colour ? white_pixel : black_pixel;
    return true;
}

}  // namespace

uint32_t nearest_monochrome(uint32_t pixel) {
    unsigned sum = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF);
    return sum * 2 > 3 * 255 ? white_pixel : black_pixel;
}

BrushPixels solid_pixels(uint32_t pixel) {
    BrushPixels brush{};
    for (auto& row : brush.rows)
        for (uint32_t& p : row) p = pixel;
    brush.uniform = true;
    return brush;
}

BrushPixels brush_pixels(COLORREF colour, bool monochrome) {
    if (!monochrome) return solid_pixels(pixel_from_colorref(colour));
    // Of the 64 pixels, (brightness + 2) / 4 are white: none for black, all from 254 up.
    int brightness = (red(colour) * 30 + green(colour) * 59 + blue(colour) * 11) / 100;
    int whites = (brightness + 2) / 4;
    BrushPixels brush{};
    brush.uniform = whites == 0 || whites == 64;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) brush.rows[y][x] = bayer[y][x] >= 64 - whites ? white_pixel : black_pixel;
    return brush;
}

TextPixels text_pixels(COLORREF text, COLORREF background, bool monochrome) {
    if (!monochrome) return TextPixels{pixel_from_colorref(text), pixel_from_colorref(background)};
    // Text must stay readable: a colour that is neither black nor white takes the opposite of the other
    // one, unless both are the same colour; when neither is, the background is the nearer.
    uint32_t t = 0, b = 0;
    bool text_exact = exact_monochrome(text, &t);
    if (!exact_monochrome(background, &b))
        b = text_exact ? opposite(t) : nearest_monochrome(pixel_from_colorref(background));
    if (!text_exact) t = text == background ? b : opposite(b);
    return TextPixels{t, b};
}

SourceConversion source_conversion(bool from_monochrome, COLORREF from_background, bool to_monochrome, COLORREF to_text,
                                   COLORREF to_background) {
    SourceConversion c;
    if (from_monochrome && !to_monochrome) {
        c.kind = SourceConversion::Kind::to_colour;
        c.black = pixel_from_colorref(to_text);
        c.white = pixel_from_colorref(to_background);
    } else if (!from_monochrome && to_monochrome) {
        c.kind = SourceConversion::Kind::to_monochrome;
        c.background = pixel_from_colorref(from_background) & 0xFFFFFFu;
    }
    return c;
}
