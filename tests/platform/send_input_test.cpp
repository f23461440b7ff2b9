// Injected input where the layer decides what Windows leaves to the user's settings: relative moves
// (no acceleration), the screen's edges, bad calls. The pointer moves as the input arrives, before any
// message is taken.
#include <gtest/gtest.h>

#include "platform/headless/headless_display.h"
#include "platform/win32.h"
#include "tests/support/layer_window_test.h"

namespace {

// Starting from a zeroed INPUT leaves the fields not set here, such as mouseData and time, at 0.
// Whether dx and dy mean a distance or a position depends on the flags.
INPUT mouse(DWORD flags, LONG dx = 0, LONG dy = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = dx;
    in.mi.dy = dy;
    in.mi.dwFlags = flags;
    return in;
}

// Reads the position through the program's own call; the display's view of the pointer is checked
// separately through headless().pointer().
POINT cursor() {
    POINT p{};
    GetCursorPos(&p);
    return p;
}

class SendInputTest : public LayerWindowTest {
protected:
    void SetUp() override {
        LayerWindowTest::SetUp();
        // The display's size outlives a single test, so it is remembered here and put back in
        // TearDown.
        screen_before = headless().screen_size();
        headless().set_screen_size(SIZE{800, 600});
        // The expected positions start from this point on an 800 by 600 screen, so the size has to
        // be set first.
        SetCursorPos(100, 100);
        pump();
    }
    void TearDown() override {
        headless().set_screen_size(screen_before);
        LayerWindowTest::TearDown();
    }
    SIZE screen_before{};
};

struct move_case {
    const char* name;
    INPUT input;
    POINT expected;
};

// googletest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const move_case& c, std::ostream* os) { *os << c.name; }

class Moves : public SendInputTest, public testing::WithParamInterface<move_case> {};

TEST_P(Moves, PutThePointerWhereTheInputSays) {
    INPUT in = GetParam().input;
    // SendInput returns how many events it accepted. No message is taken between this and reading
    // the cursor, so the move must already have happened.
    ASSERT_EQ(SendInput(1, &in, sizeof in), 1u);
    POINT p = cursor();
    EXPECT_EQ(p.x, GetParam().expected.x);
    EXPECT_EQ(p.y, GetParam().expected.y);
}

// Relative moves add to (100, 100), as in 100 + 30 = 130 and 100 - 7 = 93, and stop at 0 and at
// 799 or 599. The absolute cases fit a range of 65536 spread over the screen and rounded down:
// 32768 * 800 / 65536 = 400, and 65535 gives 799. The last case lacks MOUSEEVENTF_MOVE, so its 50,
// 50 is ignored.
INSTANTIATE_TEST_SUITE_P(
    SendInput, Moves,
    testing::Values(
        move_case{"RelativeInPixelsWithoutAcceleration", mouse(MOUSEEVENTF_MOVE, 30, -7), {130, 93}},
        move_case{"RelativeStopsAtTheTopLeft", mouse(MOUSEEVENTF_MOVE, -5000, -5000), {0, 0}},
        move_case{"RelativeStopsAtTheLastPixel", mouse(MOUSEEVENTF_MOVE, 5000, 5000), {799, 599}},
        move_case{"AbsoluteOrigin", mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 0, 0), {0, 0}},
        move_case{"AbsoluteFarCorner", mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 65535, 65535), {799, 599}},
        move_case{"AbsoluteMiddle", mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, 32768, 32768), {400, 300}},
        move_case{"ButtonsAloneDoNotMove", mouse(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP, 50, 50), {100, 100}}),
    [](const testing::TestParamInfo<move_case>& info) { return info.param.name; });

// Both ways for a program to move the pointer, SendInput and SetCursorPos, must reach the display
// as well: 100 + 12 = 112 and 100 + 34 = 134.
TEST_F(SendInputTest, TheScreensPointerMovesWithTheProgramsMoves) {
    INPUT in = mouse(MOUSEEVENTF_MOVE, 12, 34);
    SendInput(1, &in, sizeof in);
    EXPECT_EQ(headless().pointer().x, 112);
    EXPECT_EQ(headless().pointer().y, 134);
    SetCursorPos(7, 8);
    EXPECT_EQ(headless().pointer().x, 7);
    EXPECT_EQ(headless().pointer().y, 8);
}

// Three calls are wrong in one way each: the structure size, the null array and the input type.
// Had one been carried out, the pointer would have left (100, 100) for (110, 110).
TEST_F(SendInputTest, ABadCallQueuesNothing) {
    INPUT in = mouse(MOUSEEVENTF_MOVE, 10, 10);
    EXPECT_EQ(SendInput(1, &in, sizeof in - 1), 0u);
    EXPECT_EQ(SendInput(1, nullptr, sizeof in), 0u);
    INPUT unknown = in;
    unknown.type = 7;
    EXPECT_EQ(SendInput(1, &unknown, sizeof unknown), 0u);
    POINT p = cursor();
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 100);
}

}  // namespace
