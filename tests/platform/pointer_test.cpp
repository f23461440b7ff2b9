// The pointer after capture, hit-testing through the tree, and the program's own cursor.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/win32.h"
#include "tests/support/layer_window_test.h"

namespace {

class Pointer : public LayerWindowTest {
protected:
    void SetUp() override {
        LayerWindowTest::SetUp();
        // Top lies at the screen's origin and the tests use its client points as screen points: a
        // child made at (100, 10) is hit by a pointer at (120, 30).
        top = make(WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 200);
        pump();
    }
    void TearDown() override {
        // Capture is state outside the fixture, so it is dropped here even if a test stopped while
        // holding it.
        ReleaseCapture();
        LayerWindowTest::TearDown();
    }
    // The mouse moves that would be dispatched next, by window.
    static std::vector<HWND> next_moves() {
        std::vector<HWND> moves;
        MSG msg;
        // Takes every waiting message and drops the ones that are not moves, undispatched. On
        // Windows a paint stays pending until the window is painted, so the tests call pump()
        // before they come here.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == WM_MOUSEMOVE) moves.push_back(msg.hwnd);
        return moves;
    }
    HWND top = nullptr;
};

// The pointer ends up over a window that heard nothing of it while another held the capture.
// Releasing must produce one move for that window without the mouse stirring again.
TEST_F(Pointer, EndingTheCaptureOwesTheWindowUnderThePointerOneMove) {
    HWND holder = make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    HWND under = make(WS_CHILD | WS_VISIBLE, 100, 10, 50, 50, top);
    headless().move_to(20, 20);
    pump();
    SetCapture(holder);
    headless().move_to(120, 30);
    // This also empties the queue, so the message taken after the release can only be the owed
    // move.
    EXPECT_EQ(next_moves(), std::vector<HWND>{holder});
    ReleaseCapture();
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, under);
    EXPECT_EQ(msg.message, UINT(WM_MOUSEMOVE));
    // The pointer is at (120, 30) and the window starts at (100, 10), which gives (20, 20) in its
    // client coordinates.
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 20);
    EXPECT_EQ(GET_Y_LPARAM(msg.lParam), 20);
    EXPECT_EQ(next_moves(), std::vector<HWND>{});  // owed once, not again
}

// The release happens with the pointer still over holder, and the real move to (110, 20) follows
// before any message is taken. One entry is expected, for other; an owed move sent as well would
// make a second.
TEST_F(Pointer, ARealMoveAfterTheCapturePaysTheOwedOne) {
    HWND holder = make(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    HWND other = make(WS_CHILD | WS_VISIBLE, 100, 10, 50, 50, top);
    headless().move_to(20, 20);
    pump();
    SetCapture(holder);
    ReleaseCapture();
    headless().move_to(110, 20);
    EXPECT_EQ(next_moves(), std::vector<HWND>{other});
}

TEST_F(Pointer, HitTestingTakesTheTopmostVisibleEnabledChild) {
    HWND below = make(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top);
    HWND above = make(WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, top);
    // The order is set outright, so the answer for (60, 60), which lies in both children, does not
    // rest on the order of creation.
    SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), above);
    EXPECT_EQ(WindowFromPoint(POINT{20, 20}), below);
    ShowWindow(above, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), below);
    EnableWindow(below, FALSE);
    // With one child hidden and the other disabled, the point falls through both to their parent.
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), top);
    EXPECT_EQ(WindowFromPoint(POINT{400, 60}), GetDesktopWindow()) << "a point on no window is on the desktop";
}

TEST(ProgramCursor, Resource1032IsTheHandWithItsHotSpotLoadedOnce) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HCURSOR hand = LoadCursorA(instance, MAKEINTRESOURCEA(1032));
    ASSERT_NE(hand, nullptr);
    // Getting the same handle back is how the test sees that the resource was not loaded a second
    // time.
    EXPECT_EQ(LoadCursorA(instance, MAKEINTRESOURCEA(1032)), hand);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(hand, &info));
    // False marks a cursor rather than an icon, and for a cursor the hot spot fields carry
    // meaning.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 6u);
    EXPECT_EQ(info.yHotspot, 1u);
    SetCursor(hand);
    const CursorImage* shown = headless().cursor();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width, 32);
    EXPECT_EQ(shown->height, 32);
    EXPECT_TRUE(shown->monochrome);
    // A null instance asks for a system cursor. The call also leaves the display showing the arrow
    // instead of the hand.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_TRUE(headless().cursor_is_arrow());
}

}  // namespace
