// The fatal error box as a window of the program's own: how it looks, where it sits, which keys and
// clicks close it.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/png_files.h"
#include "tests/support/scenario.h"

namespace {

// Eight bytes with nothing after them stand in place of a whole description. The program answers
// with its fatal error box, and closing that box ends the run with exit code 255.
scenario_setup damaged_setup() {
    scenario_setup setup;
    setup.description = {'X', 'M', 'W', 'D', 1, 0, 0, 0};
    return setup;
}

// A client rectangle starts at 0, 0 in its own window; shifting it by where that corner lies on
// the screen makes it usable with framebuffer pixels. It works for the box and for its child
// windows alike.
RECT client_on_screen(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    OffsetRect(&r, o.x, o.y);
    return r;
}

// The icon and the text are both of class Static, so the class alone cannot tell them apart and
// the id decides. Returns null when no child matches.
HWND child_of(HWND box, const char* cls, int id) {
    // Passing the last window found makes the search go on with the sibling after it; null starts
    // at the first child.
    for (HWND c = FindWindowExA(box, nullptr, cls, nullptr); c; c = FindWindowExA(box, c, cls, nullptr))
        if (GetDlgCtrlID(c) == id) return c;
    return nullptr;
}

// Saved for a person to look at.
void save_png(const Surface& screen, const RECT& r, const std::string& name) {
    // The surface is the whole screen, so the image takes its size from the rectangle, whose right
    // and bottom are exclusive.
    rgba_image image{r.right - r.left, r.bottom - r.top, {}};
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p = screen.at(x, y);
            image.rgba.insert(image.rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 0xFF});
        }
    std::ofstream(std::string(XIAOMIAN_TEST_OUTPUT) + "/" + name, std::ios::binary) << encode_png(image);
}

// Takes a place relative to a window part and drops the top byte, so the result compares directly
// with 0xRRGGBB.
uint32_t colour_at(const Surface& screen, const RECT& origin, int x, int y) {
    return screen.at(origin.left + x, origin.top + y) & 0xFFFFFFu;
}

// Judges by the blue channel, which is enough for dark text on a light ground: black counts, while
// 0xF0F0F0 and white do not. The smoothed edges of letters count once they are darker than half.
long long dark_pixels(const Surface& screen, const RECT& r) {
    long long n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += (screen.at(x, y) & 0xFFu) < 0x80;
    return n;
}

// Where the parts are, the colours they show, where the keyboard is; the picture is saved to look at.
void record_the_box(scenario_context& c) {
    // Everything is measured in one step while the box is up, and all the colours come from a
    // single capture. The test's checks later read just these records.
    HWND box = c.message_box();
    RECT client = client_on_screen(box);
    RECT icon = client_on_screen(child_of(box, "Static", 0x440));
    RECT text = client_on_screen(child_of(box, "Static", 0xFFFF));
    RECT ok = c.ok_button_on_screen();
    Surface screen = c.screen().framebuffer();
    save_png(screen, client, "message_box.png");
    c.record("icon_left_of_text", icon.right <= text.left);
    c.record("button_below_text", text.bottom < ok.top);
    // Fewer than 16 pixels may remain between the button and the right edge of the client area.
    c.record("button_at_right", client.right - ok.right < 16);
    c.record("upper", colour_at(screen, client, 2, 2));
    // Two rows above the bottom and two columns in, a place in the button row that is clear of the
    // button.
    c.record("band", colour_at(screen, client, 2, client.bottom - client.top - 2));
    // Halfway down and near the left rim this meets the disc; the icon's corners lie outside the
    // circle.
    c.record("disc", colour_at(screen, icon, 3, 16));
    c.record("cross", colour_at(screen, icon, 16, 16));
    // Column 0 is the button's left edge, and row 10 keeps clear of its corners.
    c.record("button_edge", colour_at(screen, ok, 0, 10));
    c.record("text_ink", dark_pixels(screen, text));
    // GetFocus answers for the calling thread, so this relies on the step running on the thread
    // that owns the box.
    c.record("focus_on_ok", GetFocus() == child_of(box, "Button", IDOK));
}

TEST(MessageBox, LooksLikeWindowsBoxWithTheIconLeftTheTextRightAndTheButtonRowBelow) {
    // The recording has a step to itself before Enter, since the key takes the box away.
    scenario_result r =
        run_scenario(damaged_setup(), {record_the_box, [](scenario_context& c) { c.screen().key(VK_RETURN); }});
    EXPECT_EQ(r.number("icon_left_of_text"), 1);
    EXPECT_EQ(r.number("button_below_text"), 1);
    EXPECT_EQ(r.number("button_at_right"), 1);
    EXPECT_EQ(r.number("upper"), 0xFFFFFF);
    EXPECT_EQ(r.number("band"), 0xF0F0F0);
    EXPECT_EQ(r.number("disc"), 0xE81123);
    EXPECT_EQ(r.number("cross"), 0xFFFFFF);
    EXPECT_EQ(r.number("button_edge"), 0x0078D7);  // the default button's border
    EXPECT_GT(r.number("text_ink"), 100);
    EXPECT_EQ(r.number("focus_on_ok"), 1);
    EXPECT_EQ(r.exit_code, 255);
}

TEST(MessageBox, SitsCentredOnTheScreenFrameIncluded) {
    scenario_setup setup = damaged_setup();
    setup.screen = SIZE{1280, 1024};
    // The second number is the top extent, which the frame_top check below expects back as 26.
    setup.extents = FrameExtents{3, 26, 3, 3};
    scenario_result r = run_scenario(setup, {[](scenario_context& c) {
                                                 RECT outer;
                                                 GetWindowRect(c.message_box(), &outer);
                                                 RECT client = client_on_screen(c.message_box());
                                                 // Left gap minus right gap, 0 when centred. A box
                                                 // 401 wide on 1280 leaves 879 pixels, say 439 and
                                                 // 440, so a difference of 1 has to be allowed.
                                                 c.record("left_gap", outer.left - (1280 - outer.right));
                                                 c.record("top_gap", outer.top - (1024 - outer.bottom));
                                                 // Shows that the measured outer rectangle really
                                                 // includes the title bar; without it, a box centred
                                                 // by its client area would pass as well.
                                                 c.record("frame_top", client.top - outer.top);
                                             },
                                             [](scenario_context& c) { c.screen().key(VK_RETURN); }});
    EXPECT_LE(std::abs(r.number("left_gap")), 1);
    EXPECT_LE(std::abs(r.number("top_gap")), 1);
    EXPECT_EQ(r.number("frame_top"), 26);
}

struct closing_key {
    const char* name;
    int vk;
};

class MessageBoxKeys : public testing::TestWithParam<closing_key> {};

TEST_P(MessageBoxKeys, CloseTheBoxAsOk) {
    int vk = GetParam().vk;
    // No Escape step follows, because the key under test has to end the run by itself.
    scenario_result r = run_scenario(damaged_setup(), {[vk](scenario_context& c) { c.screen().key(vk); }});
    // Exactly one box in the whole run: closing it does not bring up another.
    EXPECT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.exit_code, 255);
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxKeys,
                         testing::Values(closing_key{"Enter", VK_RETURN}, closing_key{"Space", VK_SPACE},
                                         closing_key{"Esc", VK_ESCAPE}),
                         [](const testing::TestParamInfo<closing_key>& info) { return info.param.name; });

// The box is looked for at the start of the step after each attempt, once the input has been
// handled. The last step is a proper click, without which the box would stay up.
TEST(MessageBox, OtherKeysAndAPressReleasedOffTheButtonLeaveItUp) {
    scenario_result r = run_scenario(damaged_setup(), {
                                                          [](scenario_context& c) {
                                                              c.screen().key('A');
                                                              c.screen().key(VK_TAB);
                                                          },
                                                          [](scenario_context& c) {
                                                              c.record("after_keys", c.message_box() != nullptr);
                                                              RECT ok = c.ok_button_on_screen();
                                                              // Five pixels inside the button's corner for the
                                                              // press, then thirty pixels up and to the left of it
                                                              // for the release, which is outside the button.
                                                              c.screen().move_to(ok.left + 5, ok.top + 5);
                                                              c.screen().press();
                                                              c.screen().move_to(ok.left - 30, ok.top - 30);
                                                              c.screen().release();
                                                          },
                                                          [](scenario_context& c) {
                                                              c.record("after_press_off", c.message_box() != nullptr);
                                                              RECT ok = c.ok_button_on_screen();
                                                              c.screen().click(ok.left + 5, ok.top + 5);
                                                          },
                                                      });
    EXPECT_EQ(r.number("after_keys"), 1);
    EXPECT_EQ(r.number("after_press_off"), 1);
    EXPECT_EQ(r.exit_code, 255);
}

}  // namespace
