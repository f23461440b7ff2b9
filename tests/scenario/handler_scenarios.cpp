// What the program is for: pictures open the dish tutorials, the banner opens the download site.
#include <gtest/gtest.h>

#include "tests/support/main_window_layout.h"
#include "tests/support/scenario.h"

namespace {

// Plays mouse input on the pictures and the banner and compares the addresses the program asked to
// open with the expected list. The two react at different moments: the banner opens its page at
// the press, a picture at the release. Most tests here rest on that difference, as do the helpers
// that split a click into press_at and release_at. The requests are collected in the result's
// opened, in order, so an expected list also fixes how often a page is opened.
const std::string dish = "http://video.example.org";
const std::string banner = "http://down.example.com";

using point = POINT;

scenario_step escape() {
    return [](scenario_context& c) { c.screen().key(VK_ESCAPE); };
}

// The press itself carries no position, so the pointer is moved first. Button 0 is the left one, 1
// the right. The button stays down until a later release.
void press_at(scenario_context& c, point p, int button = 0) {
    c.move_client(p.x, p.y);
    c.screen().press(button);
}

// Moves while the button is still down, so after press_at this makes a drag from one point to the
// other.
void release_at(scenario_context& c, point p, int button = 0) {
    c.move_client(p.x, p.y);
    c.screen().release(button);
}

// Clicks far enough apart in time that none pairs into a double click.
void separate_click(scenario_context& c, point p) {
    c.screen().advance(1000);
    c.click_client(p.x, p.y);
}

TEST(Handlers, EachPictureOpensTheDishPageOncePerClick) {
    // Every picture gets a fresh run, so a request can only come from the picture clicked in that
    // run.
    for (point p : picture_centres) {
        scenario_result r = run_scenario({[p](scenario_context& c) { separate_click(c, p); }, escape()});
        EXPECT_EQ(r.opened, std::vector<std::string>{dish}) << p.x << "," << p.y;
        EXPECT_EQ(r.exit_code, 0);
    }
}

TEST(Handlers, EightQuickClicksGiveEightRequests) {
    scenario_result r = run_scenario({[](scenario_context& c) {
                                          // Time is not advanced between the clicks, so they pair
                                          // into double clicks. The second click of a pair must
                                          // count like the first.
                                          for (int i = 0; i < 8; ++i)
                                              c.click_client(picture_centres[2].x, picture_centres[2].y);
                                      },
                                      escape()});
    // The round brackets matter: this is a list of eight copies of the address.
    EXPECT_EQ(r.opened, std::vector<std::string>(8, dish));
}

struct modifier_case {
    const char* name;
    // Virtual key codes, pressed in this order before the mouse button goes down; empty for a
    // plain click.
    std::vector<int> held;
};

class BannerPress : public testing::TestWithParam<modifier_case> {};

TEST_P(BannerPress, OpensTheBannerPageAtThePressBeforeTheRelease) {
    std::vector<int> held = GetParam().held;
    scenario_result r = run_scenario({
        [held](scenario_context& c) {
            for (int vk : held) c.screen().key_down(vk);
            press_at(c, on_banner);
        },
        [](scenario_context& c) {
            // Read while the button is still down: a 1 here shows that the press alone opened the
            // page.
            c.record("opened_before_release", static_cast<long long>(c.screen().opened_addresses().size()));
            // The pointer has not moved since the press, so this release also falls on the banner,
            // and the final list shows that it opens nothing more.
            c.screen().release();
        },
        [held](scenario_context& c) {
            // The modifiers have to be up before Escape, which does not close the window while
            // Shift or Control is held.
            for (int vk : held) c.screen().key_up(vk);
            c.screen().key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(r.number("opened_before_release"), 1);
    EXPECT_EQ(r.opened, std::vector<std::string>{banner});
}

INSTANTIATE_TEST_SUITE_P(Modifiers, BannerPress,
                         testing::Values(modifier_case{"None", {}}, modifier_case{"Ctrl", {VK_CONTROL}},
                                         modifier_case{"Shift", {VK_SHIFT}}, modifier_case{"Alt", {VK_MENU}},
                                         modifier_case{"CtrlShift", {VK_CONTROL, VK_SHIFT}}),
                         [](const auto& info) { return info.param.name; });

struct sequence_case {
    const char* name;
    // A plain function pointer, so the lambdas in the cases below cannot capture anything.
    void (*play)(scenario_context&);
    // The expected addresses in order; an empty list means that nothing may be opened.
    std::vector<std::string> opened;
};

class InputSequences : public testing::TestWithParam<sequence_case> {};

TEST_P(InputSequences, OpenWhatTheUserMeant) {
    auto play = GetParam().play;
    scenario_result r = run_scenario({[play](scenario_context& c) { play(c); }, escape()});
    EXPECT_EQ(r.opened, GetParam().opened);
    EXPECT_EQ(r.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputSequences,
    testing::Values(sequence_case{"BannerDoubleClickOpensOnce",
                                  [](scenario_context& c) {
                                      // Both clicks come without a pause, so the second is the
                                      // other half of a double click, which the banner does not
                                      // answer with another request.
                                      c.click_client(on_banner.x, on_banner.y);
                                      c.click_client(on_banner.x, on_banner.y);
                                  },
                                  {banner}},
                    sequence_case{"PictureDoubleClickOpensTwice",
                                  [](scenario_context& c) {
                                      // The same input as on the banner, but a picture answers
                                      // both clicks.
                                      c.click_client(picture_centres[0].x, picture_centres[0].y);
                                      c.click_client(picture_centres[0].x, picture_centres[0].y);
                                  },
                                  {dish, dish}},
                    sequence_case{
                        "EmptyAreasOpenNothing",
                        [](scenario_context& c) {
                            // Spaced out in time, so that each point gets a single click of its
                            // own.
                            for (point p : {left_of_pictures, point{214, 300}, point{850, 540}, point{4, 560}})
                                separate_click(c, p);
                        },
                        {}},
                    sequence_case{"RightClicksOpenNothing",
                                  [](scenario_context& c) {
                                      for (point p : {on_banner, picture_centres[3]}) c.click_client(p.x, p.y, 1);
                                  },
                                  {}},
                    sequence_case{"ReleaseOnTheBannerOpensNothing",
                                  [](scenario_context& c) {
                                      // The banner acts on a press, and this press happens
                                      // elsewhere.
                                      press_at(c, left_of_pictures);
                                      release_at(c, on_banner);
                                  },
                                  {}},
                    sequence_case{"PressOnOnePictureReleaseOnAnotherOpensNothing",
                                  [](scenario_context& c) {
                                      // The first picture has taken the press, so letting go over
                                      // the second completes a click on neither.
                                      press_at(c, picture_centres[0]);
                                      release_at(c, picture_centres[1]);
                                  },
                                  {}},
                    sequence_case{"PressOutsideReleaseOnAPictureOpensOnce",
                                  [](scenario_context& c) {
                                      // Unlike a press on another picture, one on an empty area
                                      // does not stop the release from opening the page.
                                      press_at(c, left_of_pictures);
                                      release_at(c, picture_centres[5]);
                                  },
                                  {dish}},
                    sequence_case{"WheelAndMovesOverTheBannerOpenNothing",
                                  [](scenario_context& c) {
                                      // No button is pressed in this case: hovering, turning the
                                      // wheel and moving on within the banner must not count as a
                                      // press.
                                      c.move_client(on_banner.x, on_banner.y);
                                      c.screen().wheel(120);
                                      c.move_client(on_banner.x + 30, on_banner.y + 10);
                                  },
                                  {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
