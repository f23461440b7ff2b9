// The eight dish buttons as a user meets them: where they stand and what they show, how clicks count
// under every way of pressing and releasing, broken pictures, and the pointer over them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/user/resource_table.h"
#include "tests/support/description_writer.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/png_files.h"
#include "tests/support/scenario.h"
#include "ui/picture_button.h"
#include "ui/setting_choices.h"
#include "ui/setting_lists.h"

namespace {

constexpr char dish_address[] = "http://video.example.org";
constexpr int side = picture_side;

std::vector<const unit_description*> picture_buttons(const window_description& d) {
    std::vector<const unit_description*> out;
    for (const unit_description& u : d.windows.front().units)
        if (u.kind == &picture_button_kind) out.push_back(&u);
    return out;
}

unit_description& button_at(window_description& d, POINT place) {
    for (unit_description& u : d.windows.front().units)
        if (u.kind == &picture_button_kind && u.number(setting_left) == place.x && u.number(setting_top) == place.y)
            return u;
    throw std::out_of_range("no picture button there");
}

// In the child: the button window standing at a place of the main window's client area.
HWND button_window_at(const scenario_context& c, POINT place) {
    for (const loaded_unit& u : c.main_window_units())
        if (u.unit->kind == &picture_button_kind && u.unit->number(setting_left) == place.x &&
            u.unit->number(setting_top) == place.y)
            return u.hwnd;
    return nullptr;
}

size_t clicks(const scenario_result& r) { return size_t(std::count(r.opened.begin(), r.opened.end(), dish_address)); }

scenario_step press_escape() {
    return [](scenario_context& c) { c.screen().key(VK_ESCAPE); };
}

// Whether a shown pixel is the picture's laid over the button face (the window's background): an opaque
// pixel exactly, a translucent one each channel within one step of c*a/255 + face*(255-a)/255 (the
// exact rounding is the blend's own, tested on its own).
bool shows_picture_pixel(const uint8_t shown[3], const uint8_t picture[4]) {
    constexpr int face = 0xF0;
    const int a = picture[3];
    for (int i = 0; i < 3; ++i) {
        if (a == 255) {
            if (shown[i] != picture[i]) return false;
            continue;
        }
        // In 255ths, so that the comparison is exact.
        if (std::abs(255 * shown[i] - (picture[i] * a + face * (255 - a))) > 255) return false;
    }
    return true;
}

TEST(DishButtons, EachPictureStandsAtItsPlacePixelForPixel) {
    auto description = compiled_description();
    ASSERT_TRUE(description);
    ASSERT_EQ(uint32_t(description->windows.front().units.front().number(window_background_colour)),
              default_colour_marker);
    std::vector<const unit_description*> buttons = picture_buttons(*description);
    ASSERT_EQ(buttons.size(), 8u);
    scenario_result r = run_scenario({[](scenario_context& c) {
                                          Surface screen = c.screen().framebuffer();
                                          POINT o = c.client_origin();
                                          for (POINT place : picture_places) {
                                              std::string pixels;
                                              for (int y = 0; y < side; ++y)
                                                  for (int x = 0; x < side; ++x) {
                                                      uint32_t p = screen.at(o.x + place.x + x, o.y + place.y + y);
                                                      pixels.append({char(p >> 16), char(p >> 8), char(p)});
                                                  }
                                              c.record(std::to_string(place.x) + "," + std::to_string(place.y), pixels);
                                          }
                                      },
                                      press_escape()});
    ASSERT_EQ(r.exit_code, 0);
    for (const unit_description* u : buttons) {
        POINT place{u->number(setting_left), u->number(setting_top)};
        SCOPED_TRACE(u->name + " at " + std::to_string(place.x) + "," + std::to_string(place.y));
        std::optional<rgba_image> image =
            decode_png_independently(std::string(u->bytes(picture_button_normal_picture)));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, side);
        ASSERT_EQ(image->height, side);
        std::string shown = r.get(std::to_string(place.x) + "," + std::to_string(place.y));
        ASSERT_EQ(shown.size(), size_t(side * side * 3)) << "no button stands at this place";
        int wrong = 0, translucent = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const auto* s = reinterpret_cast<const uint8_t*>(shown.data()) + size_t(y * side + x) * 3;
                const uint8_t* p = &image->rgba[size_t(y * side + x) * 4];
                translucent += p[3] != 255;
                if (!shows_picture_pixel(s, p) && wrong++ == 0)
                    ADD_FAILURE() << "first wrong pixel at " << x << "," << y << ": " << int(s[0]) << "," << int(s[1])
                                  << "," << int(s[2]) << " for " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
                                  << " at alpha " << int(p[3]);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(translucent, 0) << "the pictures' translucent edges are laid over the face too";
    }
}

// --- How clicks count -----------------------------------------------------------------------------

constexpr POINT first = picture_places[0], second = picture_places[1];

using input = std::function<void(scenario_context&)>;

struct click_case {
    const char* name;
    std::function<void(window_description&)> change;  // to the description, or nothing
    std::vector<input> steps;                         // each handled in full before the next
    size_t clicks;
    int final_state;  // of the first button
};

input move_to(POINT p) {
    return [p](scenario_context& c) { c.move_client(p.x, p.y); };
}
input press(int button = 0) {
    return [button](scenario_context& c) { c.screen().press(button); };
}
input release(int button = 0) {
    return [button](scenario_context& c) { c.screen().release(button); };
}

class Clicks : public testing::TestWithParam<click_case> {};

TEST_P(Clicks, CountAndLeaveTheButtonInItsLook) {
    const click_case& c = GetParam();
    scenario_setup setup;
    if (c.change) {
        auto d = compiled_description();
        c.change(*d);
        setup.description = write_description(*d);
    }
    std::vector<scenario_step> steps(c.steps.begin(), c.steps.end());
    steps.push_back(
        [](scenario_context& ctx) { ctx.record("state", picture_button_visual_state(button_window_at(ctx, first))); });
    steps.push_back(press_escape());
    scenario_result r = run_scenario(setup, steps);
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(clicks(r), c.clicks);
    EXPECT_EQ(r.number("state"), c.final_state);
}

void disable_first(window_description& d) { button_at(d, first).settings[setting_disabled].number = 1; }
void make_first_toggle(window_description& d) {
    button_at(d, first).settings[picture_button_button_type].number = button_toggle;
}
void make_first_selected_toggle(window_description& d) {
    make_first_toggle(d);
    button_at(d, first).settings[picture_button_selected].number = 1;
}

// A release that captured the mouse gives it back, and the window under the pointer hears of it at
// once: a button the pointer is still over shows its hover look after every click.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Clicks,
    testing::Values(
        click_case{
            "PressAndRelease", {}, {move_to(picture_centre(first)), press(), release()}, 1, picture_button_hover},
        click_case{"PressMoveOffReleaseOutside",
                   {},
                   {move_to(picture_centre(first)), press(), move_to(between_pictures), release()},
                   0,
                   picture_button_normal},
        click_case{"PressMoveOffAndBackRelease",
                   {},
                   {move_to(picture_centre(first)), press(), move_to(between_pictures), move_to(picture_centre(first)),
                    release()},
                   1,
                   picture_button_hover},
        click_case{"PressOnTheEmptyAreaReleaseOnAPicture",
                   {},
                   {move_to(between_pictures), press(), move_to(picture_centre(first)), release()},
                   1,
                   picture_button_hover},
        click_case{"PressOnOnePictureReleaseOnAnother",
                   {},
                   {move_to(picture_centre(first)), press(), move_to(picture_centre(second)), release()},
                   0,
                   picture_button_normal},
        click_case{"HeldDownOverThePicture", {}, {move_to(picture_centre(first)), press()}, 0, picture_button_pressed},
        click_case{"DoubleClickClicksTwice",
                   {},
                   {move_to(picture_centre(first)), press(), release(), press(), release()},
                   2,
                   picture_button_hover},
        click_case{"RightButton", {}, {move_to(picture_centre(first)), press(1), release(1)}, 0, picture_button_hover},
        click_case{"Wheel",
                   {},
                   {move_to(picture_centre(first)), [](scenario_context& c) { c.screen().wheel(-WHEEL_DELTA); }},
                   0,
                   picture_button_hover},
        click_case{"Keys",
                   {},
                   {move_to(picture_centre(first)),
                    [](scenario_context& c) {
                        c.screen().key(VK_SPACE);
                        c.screen().key(VK_RETURN);
                    }},
                   0,
                   picture_button_hover},
        click_case{
            "Disabled", disable_first, {move_to(picture_centre(first)), press(), release()}, 0, picture_button_normal},
        click_case{"ToggleOnce",
                   make_first_toggle,
                   {move_to(picture_centre(first)), press(), release()},
                   1,
                   picture_button_pressed},
        click_case{"ToggleTwice",
                   make_first_toggle,
                   {move_to(picture_centre(first)), press(), release(), press(), release()},
                   2,
                   picture_button_normal},
        click_case{"SelectedToggleStartsPressed", make_first_selected_toggle, {}, 0, picture_button_pressed},
        click_case{"SelectedToggleClicked",
                   make_first_selected_toggle,
                   {move_to(picture_centre(first)), press(), release()},
                   1,
                   picture_button_normal}),
    [](const auto& info) { return info.param.name; });

// --- Pictures that cannot be shown -----------------------------------------------------------------

struct broken_case {
    const char* name;
    std::string (*damage)(std::string);
};

class BrokenPicture : public testing::TestWithParam<broken_case> {};

TEST_P(BrokenPicture, ShowsABlackSquareThatStillClicks) {
    auto d = compiled_description();
    std::string_view& bytes = button_at(*d, first).settings[picture_button_normal_picture].bytes;
    std::string damaged = GetParam().damage(std::string(bytes));
    bytes = damaged;
    scenario_setup setup;
    setup.description = write_description(*d);
    scenario_result r = run_scenario(
        setup, {[](scenario_context& c) {
                    long long not_black = 0;
                    Surface screen = c.screen().framebuffer();
                    POINT o = c.client_origin();
                    for (int y = 0; y < side; ++y)
                        for (int x = 0; x < side; ++x)
                            not_black += (screen.at(o.x + first.x + x, o.y + first.y + y) & 0xFFFFFFu) != 0;
                    c.record("not_black", not_black);
                    c.click_client(picture_centre(first).x, picture_centre(first).y);
                },
                press_escape()});
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.number("not_black"), 0);
    EXPECT_EQ(clicks(r), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, BrokenPicture,
                         testing::Values(broken_case{"Empty", [](std::string) { return std::string(); }},
                                         broken_case{"Truncated",
                                                     [](std::string b) { return b.substr(0, b.size() / 2); }},
                                         broken_case{"CorruptImageData",
                                                     [](std::string b) {
                                                         for (size_t i = b.size() / 4; i < b.size() / 2; ++i)
                                                             b[i] = char(~b[i]);
                                                         return b;
                                                     }},
                                         broken_case{"SignatureOnly", [](std::string b) { return b.substr(0, 8); }},
                                         broken_case{"NoKnownKind", [](std::string b) { return "XX" + b.substr(2); }}),
                         [](const auto& info) { return info.param.name; });

// --- The pointer ------------------------------------------------------------------------------------

// What the screen shows as the pointer: "hand" for resource 1032 with its hot spot, "arrow", or "other".
std::string cursor_shown(scenario_context& c) {
    const CursorImage* shown = c.screen().cursor();
    if (!shown) return "arrow";
    const CursorImage* hand = cursor_image(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1032)));
    bool is_hand = shown == hand && shown->hotspot.x == 6 && shown->hotspot.y == 1 && shown->width == 32 &&
                   shown->height == 32 && shown->monochrome;
    return is_hand ? "hand" : "other";
}

TEST(Pointer, IsTheHandOverEveryPictureAndTheArrowElsewhere) {
    std::vector<std::pair<std::string, POINT>> route;
    for (POINT place : picture_places) {
        route.emplace_back("hand", picture_centre(place));
        route.emplace_back("hand", POINT{place.x + 1, place.y + 1});  // corners belong to the picture too
    }
    route.emplace_back("arrow", on_banner);
    route.emplace_back("hand", picture_centre(picture_places[5]));
    route.emplace_back("arrow", between_pictures);
    route.emplace_back("arrow", POINT{430, 545});  // below the second row

    std::vector<scenario_step> steps;
    for (const auto& stop : route) {
        POINT p = stop.second;  // clang 14 cannot capture a structured binding in a lambda
        steps.push_back([p](scenario_context& c) { c.move_client(p.x, p.y); });
        steps.push_back([](scenario_context& c) { c.record("cursor", cursor_shown(c)); });
    }
    steps.push_back(press_escape());
    scenario_result r = run_scenario(steps);
    ASSERT_EQ(r.exit_code, 0);
    std::vector<std::string> seen = r.all("cursor");
    ASSERT_EQ(seen.size(), route.size());
    for (size_t i = 0; i < route.size(); ++i)
        EXPECT_EQ(seen[i], route[i].first) << "at " << route[i].second.x << "," << route[i].second.y;
}

}  // namespace
