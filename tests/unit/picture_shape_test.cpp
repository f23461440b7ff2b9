// Shapes cut from bitmaps, against pixel-by-pixel truth.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/region_data.h"
#include "platform/win32.h"
#include "ui/picture_shape.h"

namespace {

using pattern = std::function<bool(int x, int y)>;  // true: a pixel of the shape

struct shape_case {
    const char* name;
    int width, height;
    pattern keep;
};

class ShapeFromBitmap : public testing::TestWithParam<shape_case> {};

TEST_P(ShapeFromBitmap, HoldsExactlyThePixelsNotOfTheTransparentColour) {
    const shape_case& c = GetParam();
    const COLORREF key = RGB(0x12, 0x34, 0x56);
    std::vector<uint32_t> pixels(size_t(c.width) * size_t(c.height));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            // The key's own RGB with another alpha byte is still the key; a colour one step off is not.
            pixels[size_t(y * c.width + x)] = c.keep(x, y) ? 0xFF123457u : 0x7F123456u;
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), c.width, -c.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    size_t before = gdi_live_object_count();
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    HRGN shape = region_without_colour(bitmap, key);
    ASSERT_NE(shape, nullptr);
    int wrong = 0;
    for (int y = -1; y <= c.height; ++y)
        for (int x = -1; x <= c.width; ++x) {
            bool expected = x >= 0 && y >= 0 && x < c.width && y < c.height && c.keep(x, y);
            wrong += bool(PtInRegion(shape, x, y)) != expected;
        }
    EXPECT_EQ(wrong, 0);
    DeleteObject(shape);
    DeleteObject(bitmap);
    EXPECT_EQ(gdi_live_object_count(), before) << "the runs' regions are all freed";
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ShapeFromBitmap,
    testing::Values(shape_case{"Everything", 7, 5, [](int, int) { return true; }},
                    shape_case{"Nothing", 7, 5, [](int, int) { return false; }},
                    shape_case{"Checkerboard", 37, 23, [](int x, int y) { return (x + y) % 2 == 0; }},
                    shape_case{"Disc", 41, 41,
                               [](int x, int y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) <= 400; }},
                    shape_case{"RingWithAHole", 30, 30,
                               [](int x, int y) {
                                   int d = (x - 15) * (x - 15) + (y - 15) * (y - 15);
                                   return d <= 196 && d > 36;
                               }},
                    shape_case{"Stripes", 50, 3, [](int x, int) { return x % 5 < 3; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
