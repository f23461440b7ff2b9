// A paint during which memory came short drew less than it should: the layer asks for it again, a few
// times in a row at most, so memory that stays short does not keep the program painting.
#include <gtest/gtest.h>

#include <new>

#include "platform/kernel/out_of_memory.h"
#include "platform/win32.h"
#include "tests/support/layer_window_test.h"

namespace {

// Each paint makes one drawing call, which runs short of memory for the first `short_paints` paints.
class PaintShortOfMemory : public LayerWindowTest {
protected:
    LRESULT window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message != WM_PAINT) return LayerWindowTest::window_proc(hwnd, message, wparam, lparam);
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        bool drawn = or_on_no_memory(false, [&] {
            if (paints < short_paints) throw std::bad_alloc();
            return true;
        });
        (void)drawn;
        EndPaint(hwnd, &ps);
        ++paints;
        return 0;
    }
    int short_paints = 0;
    int paints = 0;
};

TEST_F(PaintShortOfMemory, AShortPaintIsAskedForAgainAFewTimesAtMost) {
    struct Case {
        int short_paints;
        int paints;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {10, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.short_paints);
        short_paints = c.short_paints;
        paints = 0;
        HWND hwnd = make(WS_POPUP, 0, 0, 40, 30);
        ShowWindow(hwnd, SW_SHOWNA);
        pump();
        EXPECT_EQ(paints, c.paints);
        // Once drawn in full, nothing more is asked.
        paints = 0;
        short_paints = 0;
        pump();
        EXPECT_EQ(paints, 0);
        DestroyWindow(hwnd);
    }
}

TEST_F(PaintShortOfMemory, AShortageBeforeThePaintAsksNothing) {
    HWND hwnd = make(WS_POPUP, 0, 0, 40, 30);
    note_memory_shortage();
    ShowWindow(hwnd, SW_SHOWNA);
    pump();
    EXPECT_EQ(paints, 1);
}

}  // namespace
