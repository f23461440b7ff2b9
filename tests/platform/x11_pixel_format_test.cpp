// The X11 display's conversion of the layer's pixels into TrueColor visuals of every layout it meets:
// channel widths, positions, pixel sizes and the server's byte order, and only the rectangle asked.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/x11/x11_pixel_format.h"

namespace {

constexpr bool little_endian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;

struct FormatCase {
    const char* name;
    PixelFormat format;
    uint32_t pixel;                 // the layer's 0xAARRGGBB
    std::vector<uint8_t> expected;  // the bytes the server reads
};

class PixelFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(PixelFormatTest, ConvertsOnePixel) {
    const FormatCase& c = GetParam();
    Surface from(1, 1, c.pixel);
    std::vector<uint8_t> to(c.expected.size(), 0xAA);
    PixelConverter(c.format).convert(from, RECT{0, 0, 1, 1}, to.data(), to.size());
    EXPECT_EQ(to, c.expected);
}

// Channels narrowed by their low bits; 10-bit ones widened by repeating their high bits, so that 255 is
// all ones; the top byte of the layer's word (meaningless for a window) never reaches the server.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PixelFormatTest,
    testing::Values(
        FormatCase{"Rgb565", {16, 16, 0xF800, 0x07E0, 0x001F, little_endian}, 0xFFFF8040u, {0x08, 0xFC}},
        FormatCase{"Rgb555", {15, 16, 0x7C00, 0x03E0, 0x001F, little_endian}, 0x00FF8040u, {0x08, 0x7E}},
        FormatCase{
            "Rgb565ServerOfOtherOrder", {16, 16, 0xF800, 0x07E0, 0x001F, !little_endian}, 0x00FF8040u, {0xFC, 0x08}},
        FormatCase{"Xrgb8888", {24, 32, 0xFF0000, 0xFF00, 0xFF, little_endian}, 0x12FF8040u, {0x40, 0x80, 0xFF, 0x00}},
        FormatCase{"Xrgb8888ServerOfOtherOrder",
                   {24, 32, 0xFF0000, 0xFF00, 0xFF, !little_endian},
                   0x00FF8040u,
                   {0x00, 0xFF, 0x80, 0x40}},
        FormatCase{"Xbgr8888", {24, 32, 0xFF, 0xFF00, 0xFF0000, little_endian}, 0x00FF8040u, {0xFF, 0x80, 0x40, 0x00}},
        FormatCase{
            "Rgb101010", {30, 32, 0x3FF00000, 0xFFC00, 0x3FF, little_endian}, 0x00FF8040u, {0x01, 0x09, 0xF8, 0x3F}},
        FormatCase{"Rgb101010Black",
                   {30, 32, 0x3FF00000, 0xFFC00, 0x3FF, little_endian},
                   0xFF000000u,
                   {0x00, 0x00, 0x00, 0x00}}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(PixelFormat, OnlyTheLayersOwnWordsAreTakenAsTheyStand) {
    EXPECT_TRUE((PixelFormat{24, 32, 0xFF0000, 0xFF00, 0xFF, little_endian}.is_xrgb()));
    EXPECT_TRUE((PixelFormat{32, 32, 0xFF0000, 0xFF00, 0xFF, little_endian}.is_xrgb()));
    EXPECT_FALSE((PixelFormat{24, 32, 0xFF0000, 0xFF00, 0xFF, !little_endian}.is_xrgb()));
    EXPECT_FALSE((PixelFormat{24, 32, 0xFF, 0xFF00, 0xFF0000, little_endian}.is_xrgb()));
    EXPECT_FALSE((PixelFormat{30, 32, 0x3FF00000, 0xFFC00, 0x3FF, little_endian}.is_xrgb()));
    EXPECT_FALSE((PixelFormat{16, 16, 0xF800, 0x07E0, 0x001F, little_endian}.is_xrgb()));
}

// A rectangle inside a surface lands at the top left given, each row at the given distance, and the
// bytes between rows (the padding of a 32-bit row of three 16-bit pixels) are left alone.
TEST(PixelFormat, ConvertsOnlyTheRectangle) {
    Surface from(3, 3, 0xFF000000u);
    from.row(1)[1] = 0xFFFFFFFFu;
    from.row(1)[2] = 0xFF0000FFu;
    from.row(2)[1] = 0xFFFF0000u;
    PixelFormat rgb565{16, 16, 0xF800, 0x07E0, 0x001F, little_endian};
    std::vector<uint8_t> to(2 * 8, 0xAA);
    PixelConverter(rgb565).convert(from, RECT{1, 1, 3, 3}, to.data(), 8);
    std::vector<uint8_t> expected = {0xFF, 0xFF, 0x1F, 0x00, 0xAA, 0xAA, 0xAA, 0xAA,
                                     0x00, 0xF8, 0x00, 0x00, 0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(to, expected);
}

}  // namespace
