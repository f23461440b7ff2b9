// What a window showed stays shown when it moves or grows, as on Windows, which paints only what the
// change uncovers: the pixels move along with a child, and a top-level window keeps its own.
#include <gtest/gtest.h>

#include <map>

#include "platform/win32.h"
#include "tests/support/layer_window_test.h"

namespace {

constexpr COLORREF red = RGB(0xC0, 0x10, 0x20), blue = RGB(0x10, 0x20, 0xC0), green = RGB(0x10, 0xC0, 0x20);

// Each window paints what it is asked to with its current colour and counts its paints.
class KeptPixels : public LayerWindowTest {
protected:
    void SetUp() override {
        LayerWindowTest::SetUp();
        paint_scene();
    }
    // A blue top-level window holding a red child, painted once.
    void paint_scene() {
        if (top) DestroyWindow(top);
        top = make(WS_POPUP, 10, 10, 100, 80);
        child = make(WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, top);
        colour[top] = blue;
        colour[child] = red;
        ShowWindow(top, SW_SHOWNA);
        pump();
        // From here on a paint shows in green whatever it paints again.
        colour[top] = colour[child] = green;
        paints.clear();
    }
    LRESULT window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message == WM_ERASEBKGND) return 1;
        if (message != WM_PAINT) return LayerWindowTest::window_proc(hwnd, message, wparam, lparam);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(colour[hwnd]);
        FillRect(dc, &ps.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        ++paints[hwnd];
        return 0;
    }
    COLORREF pixel(int x, int y) {
        HDC dc = GetDC(top);
        COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(top, dc);
        return c;
    }
    HWND top = nullptr, child = nullptr;
    std::map<HWND, COLORREF> colour;
    std::map<HWND, int> paints;
};

TEST_F(KeptPixels, AMovedChildTakesItsPixelsAlongUnlessToldNotTo) {
    struct Case {
        UINT flags;
        COLORREF moved_child;
        int child_paints;
    } cases[] = {{0, red, 0}, {SWP_NOCOPYBITS, green, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        paint_scene();
        // Partly over where it was, so the pixels kept overlap the pixels they came from.
        SetWindowPos(child, nullptr, 20, 15, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | c.flags);
        pump();
        EXPECT_EQ(pixel(20, 15), c.moved_child);
        EXPECT_EQ(pixel(39, 34), c.moved_child);
        EXPECT_EQ(paints[child], c.child_paints);
        // What the child no longer covers is its parent's to paint again.
        EXPECT_EQ(pixel(10, 10), green);
        EXPECT_EQ(pixel(45, 40), blue);
    }
}

TEST_F(KeptPixels, AGrownTopLevelWindowPaintsOnlyWhatItGained) {
    SetWindowPos(top, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    EXPECT_EQ(pixel(50, 50), blue);
    EXPECT_EQ(pixel(15, 15), red);
    EXPECT_EQ(pixel(110, 20), green);
    EXPECT_EQ(pixel(20, 85), green);
    EXPECT_EQ(paints[child], 0);
}

TEST_F(KeptPixels, AMovedTopLevelWindowPaintsNothing) {
    SetWindowPos(top, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
    EXPECT_EQ(pixel(50, 50), blue);
    EXPECT_EQ(pixel(15, 15), red);
    EXPECT_TRUE(paints.empty());
}

}  // namespace
