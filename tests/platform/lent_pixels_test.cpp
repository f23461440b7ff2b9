// Top-level windows composing straight into memory the display lends, whose rows lie further apart than
// the client is wide, as a real display's window surface may: drawing, copies within the window, sizes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/headless/headless_display.h"
#include "platform/win32.h"
#include "tests/support/layer_window_test.h"

namespace {

constexpr COLORREF red = RGB(0xC0, 0x10, 0x20), blue = RGB(0x10, 0x20, 0xC0), green = RGB(0x10, 0xC0, 0x20);

class LentPixels : public LayerWindowTest {
protected:
    void SetUp() override {
        headless().set_lends_pixels(true);
        LayerWindowTest::SetUp();
        top = make(WS_POPUP | WS_VISIBLE, 10, 10, 40, 30);
        pump();
    }
    void TearDown() override {
        LayerWindowTest::TearDown();
        headless().set_lends_pixels(false);
    }
    static void fill(HDC dc, RECT r, COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    // The one surface lent in this test, as the display holds it.
    static const HeadlessDisplay::NativeSurface& native() {
        for (const auto& [id, s] : headless().surfaces())
            if (s.lent.borrowed()) return s;
        throw std::logic_error("no surface was lent");
    }
    static COLORREF shown(int x, int y) { return colorref_from_pixel(native().pixels.at(x, y)); }
    // Read from the lent memory itself, its rows as far apart as the display laid them.
    static COLORREF lent(int x, int y) {
        const HeadlessDisplay::NativeSurface& s = native();
        size_t words_per_row = s.lent_memory.size() / size_t(s.lent.height);
        return colorref_from_pixel(s.lent_memory[size_t(y) * words_per_row + size_t(x)]);
    }
    HWND top = nullptr;
};

TEST_F(LentPixels, WhatIsDrawnLandsInTheLentMemoryAndIsPresentedAsDrawn) {
    HDC dc = GetDC(top);
    fill(dc, RECT{0, 0, 40, 30}, blue);
    fill(dc, RECT{0, 0, 10, 10}, red);
    // Source and destination in the same lent surface, overlapping rows.
    BitBlt(dc, 4, 6, 10, 10, dc, 0, 0, SRCCOPY);
    ReleaseDC(top, dc);
    pump();

    struct Case {
        int x, y;
        COLORREF colour;
    } cases[] = {
        {0, 0, red}, {13, 15, red}, {4, 15, red}, {14, 6, blue}, {39, 29, blue}, {39, 0, blue}, {0, 29, blue},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.x, c.y), c.colour) << c.x << "," << c.y;
        EXPECT_EQ(lent(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}

TEST_F(LentPixels, AfterASizeChangeDrawingGoesIntoTheNewMemory) {
    SetWindowPos(top, nullptr, 0, 0, 60, 45, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    ASSERT_EQ(native().lent.width, 60);
    ASSERT_EQ(native().lent.height, 45);
    HDC dc = GetDC(top);
    fill(dc, RECT{0, 0, 60, 45}, blue);
    fill(dc, RECT{50, 40, 60, 45}, green);
    ReleaseDC(top, dc);
    pump();
    for (auto read : {shown, lent}) {
        EXPECT_EQ(read(59, 44), green);
        EXPECT_EQ(read(49, 39), blue);
        EXPECT_EQ(read(0, 0), blue);
    }
}

// Drawing through several DCs before one present, a child's over its parent's as at the start: what they
// covered together is sent once, not once for every DC that drew it.
TEST_F(LentPixels, OverlappingDrawingIsPresentedOnce) {
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 10, top, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    pump();
    size_t before = headless().presented_pixels();
    HDC dc = GetDC(top);
    fill(dc, RECT{0, 0, 40, 30}, blue);
    ReleaseDC(top, dc);
    dc = GetDC(top);
    fill(dc, RECT{30, 20, 50, 40}, green);  // partly outside the window
    ReleaseDC(top, dc);
    dc = GetDC(child);
    fill(dc, RECT{0, 0, 20, 10}, red);
    ReleaseDC(child, dc);
    pump();
    EXPECT_EQ(headless().presented_pixels() - before, size_t(40 * 30));
    EXPECT_EQ(shown(39, 29), green);
    EXPECT_EQ(shown(5, 5), red);
    EXPECT_EQ(shown(29, 19), blue);
}

}  // namespace
