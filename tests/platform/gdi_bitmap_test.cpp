// Bitmaps and block transfers as the picture button uses them: DIBs in, off-screen drawing, copies out;
// and what drawing leaves in monochrome bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/gdi/gdi_object.h"
#include "platform/win32.h"

namespace {

// Reads a bitmap back as 0x00RRGGBB words, top row first.
std::vector<uint32_t> pixels_of(HBITMAP bitmap) {
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), bm.bmWidth, -bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> out(size_t(bm.bmWidth) * size_t(bm.bmHeight));
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, UINT(bm.bmHeight), out.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (uint32_t& p : out) p &= 0xFFFFFFu;
    return out;
}

BITMAPINFO dib_info(int width, int height, WORD bits) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, bits, BI_RGB, 0, 0, 0, 0, 0};
    return info;
}

HBITMAP dib_bitmap(int width, int height, const BITMAPINFO& info, const void* bits) {
    BITMAPINFOHEADER size = info.bmiHeader;
    size.biWidth = width;
    size.biHeight = height;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &size, CBM_INIT, bits, &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// Pixel words 1..n in memory order, as a 32-bit DIB holds them.
std::vector<uint32_t> counting(int n) {
    std::vector<uint32_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[size_t(i)] = uint32_t(i + 1);
    return v;
}

TEST(CreateDIBitmap, TopDownAndBottomUpRowsLandTheSameWay) {
    std::vector<uint32_t> rows = counting(4);
    HBITMAP top_down = dib_bitmap(2, -2, dib_info(2, -2, 32), rows.data());
    HBITMAP bottom_up = dib_bitmap(2, 2, dib_info(2, 2, 32), rows.data());
    EXPECT_EQ(pixels_of(top_down), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(pixels_of(bottom_up), (std::vector<uint32_t>{3, 4, 1, 2}));
    // 24-bit rows are padded to four bytes.
    const uint8_t rgb[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0, /**/ 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0, 0};
    HBITMAP packed = dib_bitmap(2, -2, dib_info(2, -2, 24), rgb);
    EXPECT_EQ(pixels_of(packed), (std::vector<uint32_t>{0x030201, 0x060504, 0x131211, 0x161514}));
    for (HBITMAP b : {top_down, bottom_up, packed}) DeleteObject(b);
}

struct overlap_case {
    const char* name;
    int bitmap_width, bitmap_height;
    int dib_width, dib_height;  // negative: top-down
    std::vector<uint32_t> expected;
};

class DibOfAnotherSize : public testing::TestWithParam<overlap_case> {};

// The bitmap's size is the header's; only what the bits overlap is filled, the rest stays black.
TEST_P(DibOfAnotherSize, FillsOnlyTheOverlap) {
    const overlap_case& c = GetParam();
    std::vector<uint32_t> bits = counting(c.dib_width * std::abs(c.dib_height));
    HBITMAP bitmap = dib_bitmap(c.bitmap_width, c.bitmap_height, dib_info(c.dib_width, c.dib_height, 32), bits.data());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(pixels_of(bitmap), c.expected);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Cases, DibOfAnotherSize,
                         testing::Values(overlap_case{"LargerTopDown", 2, -2, 3, -3, {1, 2, 4, 5}},
                                         overlap_case{"LargerBottomUp", 2, 2, 3, 3, {4, 5, 1, 2}},
                                         overlap_case{"SmallerTopDown", 3, -2, 2, -1, {1, 2, 0, 0, 0, 0}},
                                         overlap_case{"SmallerBottomUp", 2, 2, 2, 1, {0, 0, 1, 2}}),
                         [](const auto& info) { return info.param.name; });

class OffScreen : public testing::Test {
protected:
    void SetUp() override {
        screen = GetDC(nullptr);
        baseline = gdi_live_object_count();
    }
    void TearDown() override { ReleaseDC(nullptr, screen); }
    // A bitmap filled with one colour, drawn through a memory DC.
    HBITMAP filled(int width, int height, DWORD rop) {
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, width, height, rop);
        SelectObject(dc, old);
        DeleteDC(dc);
        return bitmap;
    }
    HDC screen = nullptr;
    size_t baseline = 0;
};

TEST_F(OffScreen, BitBltCopiesOnlyWhatTheSourceHasAndStaysInsideTheDestination) {
    HBITMAP target = filled(4, 4, BLACKNESS);
    HBITMAP white = filled(2, 2, WHITENESS);
    HDC to = CreateCompatibleDC(screen);
    HDC from = CreateCompatibleDC(screen);
    HGDIOBJ old_to = SelectObject(to, target);
    HGDIOBJ old_from = SelectObject(from, white);
    // Asks for 4x4 from (-1,-1) of a 2x2 source placed at (1,1): only the source's own 2x2 arrive, at (2,2).
    EXPECT_TRUE(BitBlt(to, 1, 1, 4, 4, from, -1, -1, SRCCOPY));
    // Far outside the destination: clipped away entirely.
    EXPECT_TRUE(BitBlt(to, 100, -100, 2, 2, from, 0, 0, SRCCOPY));
    SelectObject(to, old_to);
    SelectObject(from, old_from);
    DeleteDC(to);
    DeleteDC(from);
    const uint32_t W = 0xFFFFFF;
    EXPECT_EQ(pixels_of(target),
              (std::vector<uint32_t>{0, 0, 0, 0, /**/ 0, 0, 0, 0, /**/ 0, 0, W, W, /**/ 0, 0, W, W}));
    DeleteObject(target);
    DeleteObject(white);
    EXPECT_EQ(gdi_live_object_count(), baseline);
}

TEST_F(OffScreen, ABitmapBelongsToOneDcAtATimeAndIsNotDeletedWhileSelected) {
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    HDC first = CreateCompatibleDC(screen);
    HDC second = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(first, bitmap);
    EXPECT_NE(old, nullptr);
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(bitmap));
    BITMAP bm{};
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), int(sizeof(BITMAP)));
    EXPECT_EQ(GetObjectA(bitmap, sizeof bm - 1, &bm), 0);
    ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 8);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    EXPECT_EQ(SelectObject(first, old), bitmap);
    EXPECT_TRUE(DeleteObject(bitmap));
    DeleteDC(first);
    DeleteDC(second);
    EXPECT_EQ(gdi_live_object_count(), baseline);
}

TEST_F(OffScreen, BitmapsCompatibleWithAFreshMemoryDcAreMonochromeLikeItsOwn) {
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP from_memory = CreateCompatibleBitmap(memory, 4, 4);
    HBITMAP from_screen = CreateCompatibleBitmap(screen, 4, 4);
    BITMAP a{}, b{};
    GetObjectA(from_memory, sizeof a, &a);
    GetObjectA(from_screen, sizeof b, &b);
    EXPECT_EQ(a.bmBitsPixel, 1);
    EXPECT_EQ(b.bmBitsPixel, 32);
    DeleteObject(from_memory);
    DeleteObject(from_screen);
    DeleteDC(memory);
    EXPECT_EQ(gdi_live_object_count(), baseline);
}

// Whatever is drawn into a monochrome bitmap leaves only black and white there, each drawing call
// through its own rule: a call that stored its colour as it came would leave a third colour.
class IntoMonochrome : public OffScreen {
protected:
    void SetUp() override {
        OffScreen::SetUp();
        dc = CreateCompatibleDC(screen);
        mono = CreateCompatibleBitmap(dc, 16, 16);
        old = SelectObject(dc, mono);
        colour_dc = CreateCompatibleDC(screen);
        colour = CreateCompatibleBitmap(screen, 16, 16);
        old_colour = SelectObject(colour_dc, colour);
        RECT all{0, 0, 16, 16};
        HBRUSH orange = CreateSolidBrush(RGB(250, 140, 20));
        FillRect(colour_dc, &all, orange);
        DeleteObject(orange);
    }
    void TearDown() override {
        SelectObject(dc, old);
        SelectObject(colour_dc, old_colour);
        DeleteObject(mono);
        DeleteObject(colour);
        DeleteDC(dc);
        DeleteDC(colour_dc);
        EXPECT_EQ(gdi_live_object_count(), baseline);
        OffScreen::TearDown();
    }
    HDC dc = nullptr, colour_dc = nullptr;
    HBITMAP mono = nullptr, colour = nullptr;
    HGDIOBJ old = nullptr, old_colour = nullptr;
};

struct monochrome_case {
    const char* name;
    std::function<void(HDC mono, HDC colour)> draw;
};

class DrawingIntoMonochrome : public IntoMonochrome, public testing::WithParamInterface<monochrome_case> {};

TEST_P(DrawingIntoMonochrome, LeavesOnlyBlackAndWhite) {
    SetTextColor(dc, RGB(200, 30, 90));
    SetBkColor(dc, RGB(20, 180, 60));
    GetParam().draw(dc, colour_dc);
    SelectObject(dc, old);
    for (uint32_t p : pixels_of(mono)) ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << std::hex << p;
    SelectObject(dc, mono);
}

void fill_with(HDC dc, COLORREF c) {
    RECT all{0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, DrawingIntoMonochrome,
    testing::Values(monochrome_case{"FillRect", [](HDC dc, HDC) { fill_with(dc, RGB(90, 160, 200)); }},
                    monochrome_case{"FillRgn",
                                    [](HDC dc, HDC) {
                                        HRGN r = CreateRectRgn(2, 2, 12, 12);
                                        HBRUSH b = CreateSolidBrush(RGB(120, 120, 121));
                                        FillRgn(dc, r, b);
                                        DeleteObject(b);
                                        DeleteObject(r);
                                    }},
                    monochrome_case{"PatBltPatternInvert",
                                    [](HDC dc, HDC) {
                                        HGDIOBJ b = SelectObject(dc, CreateSolidBrush(RGB(10, 200, 250)));
                                        PatBlt(dc, 0, 0, 16, 16, PATINVERT);
                                        DeleteObject(SelectObject(dc, b));
                                    }},
                    monochrome_case{"BitBltFromColour",
                                    [](HDC dc, HDC colour) { BitBlt(dc, 0, 0, 16, 16, colour, 0, 0, SRCCOPY); }},
                    monochrome_case{"BitBltMergingColour",
                                    [](HDC dc, HDC colour) { BitBlt(dc, 0, 0, 16, 16, colour, 0, 0, SRCINVERT); }},
                    monochrome_case{"OpaqueText",
                                    [](HDC dc, HDC) {
                                        SetBkMode(dc, OPAQUE);
                                        TextOutA(dc, 0, 0, "W", 1);
                                    }},
                    monochrome_case{"UnderlinedText",
                                    [](HDC dc, HDC) {
                                        RECT r{0, 0, 16, 16};
                                        DrawTextA(dc, "&W", -1, &r, DT_SINGLELINE);
                                    }}),
    [](const auto& info) { return info.param.name; });

TEST_F(IntoMonochrome, ItsBlackAndWhiteBecomeTheColourDestinationsTextAndBackground) {
    PatBlt(dc, 0, 0, 8, 16, BLACKNESS);
    PatBlt(dc, 8, 0, 8, 16, WHITENESS);
    SetTextColor(colour_dc, RGB(1, 2, 3));
    SetBkColor(colour_dc, RGB(200, 100, 50));
    BitBlt(colour_dc, 0, 0, 16, 16, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(colour_dc, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(colour_dc, 15, 15), RGB(200, 100, 50));
}

TEST_F(IntoMonochrome, AMiddleGreyIsDitheredHalfWhite) {
    fill_with(dc, RGB(128, 128, 128));
    SelectObject(dc, old);
    std::vector<uint32_t> p = pixels_of(mono);
    SelectObject(dc, mono);
    EXPECT_EQ(std::count(p.begin(), p.end(), 0xFFFFFFu), 128);
    // Neighbours differ: the pattern is spread, not a block.
    EXPECT_NE(p[0], p[1]);
}

}  // namespace
