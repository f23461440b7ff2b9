// The system's Button and Static classes as a parent sees them: notifications, looks, colours.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/win32.h"

namespace {

// Exercises Button and Static controls under a test parent window, using simulated mouse and
// keyboard input and reading pixels back from the headless screen. Input is followed by a pump of
// the message queue, and only then are results looked at: the WM_COMMAND messages the parent
// recorded, or the colours painted. The recorded commands and the brush are globals because the
// window procedure has no access to the fixture, which therefore resets them around each test.
std::vector<std::pair<WPARAM, LPARAM>> commands;
// While this is null the parent leaves static colours to the default procedure. A test that sets
// it hands it over to TearDown, which deletes it.
HBRUSH static_brush = nullptr;

// Commands are recorded and still passed on. The brush is returned as the message result, which is
// how a parent chooses the background of a static control.
LRESULT CALLBACK parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND) commands.emplace_back(wparam, lparam);
    if (message == WM_CTLCOLORSTATIC && static_brush) return reinterpret_cast<LRESULT>(static_brush);
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

class Controls : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        // The class outlives a single test, so it is registered only when it is not yet known.
        if (!GetClassInfoA(nullptr, "ControlsTestParent", &wc)) {
            wc.lpfnWndProc = parent_proc;
            wc.lpszClassName = "ControlsTestParent";
            RegisterClassA(&wc);
        }
        commands.clear();
        // A popup without a border at 0,0 makes client and screen coordinates equal, so the
        // button's position can be used directly for mouse input and pixel checks.
        parent = CreateWindowExA(0, "ControlsTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        button = CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 100, 100, 88, 26, parent,
                                 reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
        pump();
    }
    void TearDown() override {
        // A test may end with the mouse button still held, so capture is given up before the
        // windows go.
        ReleaseCapture();
        DestroyWindow(parent);
        // Deleted only after the parent and its children are destroyed, as they paint with it.
        if (static_brush) DeleteObject(static_brush);
        static_brush = nullptr;
        pump();
    }
    // Handles messages until none is left and returns without waiting. Painting happens in here
    // too, so pixels are up to date only after a call.
    static void pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Drops the top byte so that colours compare as 0xRRGGBB.
    static uint32_t screen_pixel(int x, int y) { return headless().framebuffer().at(x, y) & 0xFFFFFFu; }
    HWND parent = nullptr;
    HWND button = nullptr;
};

struct button_script {
    const char* name;
    std::function<void()> act;  // in screen coordinates; the button spans 100..188 × 100..126
    // How many WM_COMMAND messages the parent must receive, zero included.
    size_t clicks;
};

// Controls is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class ButtonInput : public Controls, public testing::WithParamInterface<button_script> {};

TEST_P(ButtonInput, TellsTheParentOfAClickOnlyWhenReleasedOnIt) {
    GetParam().act();
    pump();
    // Checks the number first; the loop then verifies that each command carries the button's
    // identifier, the click code and the button's handle.
    ASSERT_EQ(commands.size(), GetParam().clicks);
    for (const auto& [wparam, lparam] : commands) {
        EXPECT_EQ(wparam, MAKEWPARAM(IDOK, BN_CLICKED));
        EXPECT_EQ(lparam, reinterpret_cast<LPARAM>(button));
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ButtonInput,
                         testing::Values(button_script{"ClickOnIt", [] { headless().click(140, 110); }, 1},
                                         button_script{"ReleasedOffIt",
                                                       [] {
                                                           headless().move_to(140, 110);
                                                           headless().press();
                                                           headless().move_to(20, 20);
                                                           headless().release();
                                                       },
                                                       0},
                                         button_script{"LeftAndCameBackBeforeTheRelease",
                                                       [] {
                                                           headless().move_to(140, 110);
                                                           headless().press();
                                                           headless().move_to(20, 20);
                                                           // Coming back over the button before the release
                                                           // still counts as a click, although the pointer had
                                                           // left it.
                                                           headless().move_to(150, 115);
                                                           headless().release();
                                                       },
                                                       1},
                                         button_script{"RightClick", [] { headless().click(140, 110, 1); }, 0},
                                         button_script{"SpaceBarWithTheFocus",
                                                       [] {
                                                           // The script has no fixture to ask for the button,
                                                           // so it looks it up as a child of the active window.
                                                           SetFocus(FindWindowExA(GetActiveWindow(), nullptr, "Button",
                                                                                  nullptr));
                                                           headless().key(VK_SPACE);
                                                       },
                                                       1},
                                         button_script{"OtherKeysWithTheFocus",
                                                       [] {
                                                           SetFocus(FindWindowExA(GetActiveWindow(), nullptr, "Button",
                                                                                  nullptr));
                                                           // The pump passes keys straight to the focused
                                                           // button without dialog handling, so Enter is not
                                                           // turned into a press of the default button.
                                                           headless().key(VK_RETURN);
                                                           headless().key('A');
                                                       },
                                                       0}),
                         [](const testing::TestParamInfo<button_script>& info) { return info.param.name; });

TEST_F(Controls, AButtonLooksPressedWhileHeldOnItAndRaisedAgainOffIt) {
    EXPECT_EQ(screen_pixel(101, 101), 0xE1E1E1u);  // the face, inside the one-pixel border
    EXPECT_EQ(screen_pixel(100, 110), 0x0078D7u);  // the default button's blue border
    headless().move_to(140, 110);
    headless().press();
    pump();
    EXPECT_EQ(screen_pixel(101, 101), 0xCCE4F7u);
    // The mouse button stays down here, so the change of colour comes from leaving the button, not
    // from a release.
    headless().move_to(20, 20);
    pump();
    EXPECT_EQ(screen_pixel(101, 101), 0xE1E1E1u);
    headless().release();
    pump();
}

TEST_F(Controls, AStaticPaintsOnTheParentsBrushWithItsTextOrItsIcon) {
    // Set before the controls are created, so that their first painting already asks for this
    // brush.
    static_brush = CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
    HWND text = CreateWindowExA(0, "Static", "Text & more", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 10, 10, 120, 40,
                                parent, nullptr, nullptr, nullptr);
    HWND icon = CreateWindowExA(0, "Static", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 150, 10, 32, 32, parent, nullptr,
                                nullptr, nullptr);
    SendMessageA(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, IDI_ERROR)), 0);
    char read[32] = {};
    GetWindowTextA(text, read, int(sizeof read));
    EXPECT_STREQ(read, "Text & more");
    pump();
    Surface screen = headless().framebuffer();
    long long ink = 0;
    // Counts dark pixels over the text control's whole area, 10..130 by 10..50, taking a low
    // colour byte under 0x80 as ink. The threshold of 30 shows that text was drawn without
    // depending on exact glyph shapes.
    for (int y = 10; y < 50; ++y)
        for (int x = 10; x < 130; ++x) ink += (screen.at(x, y) & 0xFF) < 0x80;
    EXPECT_GT(ink, 30);
    EXPECT_EQ(screen.at(128, 48) & 0xFFFFFFu, 0xFFFFFFu);  // the parent's brush, past the text
    EXPECT_EQ(screen.at(150, 10) & 0xFFFFFFu, 0xFFFFFFu);  // the icon's corner, outside its disc
    // Both points lie on the icon's middle row, 10 + 16 = 26: one three pixels in from the left
    // edge, the other at the centre, 150 + 16 = 166.
    EXPECT_EQ(screen.at(153, 26) & 0xFFFFFFu, 0xE81123u);  // the disc
    EXPECT_EQ(screen.at(166, 26) & 0xFFFFFFu, 0xFFFFFFu);  // the cross at its middle
}

}  // namespace
