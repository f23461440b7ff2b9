// The banner label as a user meets it: what it shows, how it repaints, which presses it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/kernel/gbk.h"
#include "tests/support/description_writer.h"
#include "tests/support/png_files.h"
#include "tests/support/scenario.h"
#include "tests/support/main_window_layout.h"
#include "ui/setting_choices.h"
#include "ui/setting_lists.h"

namespace {

constexpr uint32_t light_yellow = 0xF8EE97, navy = 0x000080;  // 0xRRGGBB

scenario_step press_escape() {
    return [](scenario_context& c) { c.screen().key(VK_ESCAPE); };
}

// The banner's area of the screen, 0x00RRGGBB per pixel, as bytes a record can carry.
std::string banner_pixels(scenario_context& c) {
    Surface screen = c.screen().framebuffer();
    POINT o = c.client_origin();
    std::string bytes;
    bytes.reserve(size_t(banner_width) * banner_height * 4);
    for (int y = 0; y < banner_height; ++y)
        for (int x = 0; x < banner_width; ++x) {
            uint32_t p = screen.at(o.x + x, o.y + y) & 0xFFFFFFu;
            bytes.append(reinterpret_cast<const char*>(&p), 4);
        }
    return bytes;
}

Surface picture_of(const std::string& bytes) {
    Surface s(banner_width, banner_height);
    if (bytes.size() == s.pixels.size() * 4) std::memcpy(s.pixels.data(), bytes.data(), bytes.size());
    return s;
}

// Saved for a person to look at.
void save_png(const Surface& s, const std::string& name) {
    rgba_image image{s.width, s.height, {}};
    for (uint32_t p : s.pixels)
        image.rgba.insert(image.rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 0xFF});
    std::ofstream(std::string(XIAOMIAN_TEST_OUTPUT) + "/" + name, std::ios::binary) << encode_png(image);
}

RECT ink_box(const Surface& s, uint32_t background) {
    RECT box{s.width, s.height, 0, 0};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) != background)
                box = RECT{std::min(box.left, LONG(x)), std::min(box.top, LONG(y)), std::max(box.right, LONG(x + 1)),
                           std::max(box.bottom, LONG(y + 1))};
    return box;
}

// The real description with some of the banner's settings changed.
scenario_setup banner_with(std::function<void(unit_description&)> change) {
    auto d = compiled_description();
    change(unit_with_id(*d, banner_unit));
    scenario_setup setup;
    setup.description = write_description(*d);
    return setup;
}

Surface banner_shown(const scenario_setup& setup) {
    scenario_result r =
        run_scenario(setup, {[](scenario_context& c) { c.record("banner", banner_pixels(c)); }, press_escape()});
    return picture_of(r.get("banner"));
}

// In pixels' worth of navy on light yellow, measured on the blue channel.
double navy_amount(const Surface& banner) {
    double amount = 0;
    for (uint32_t p : banner.pixels) amount += double(0x97 - int(p & 0xFF)) / (0x97 - 0x80);
    return amount;
}

bool between(uint32_t value, uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t v = (value >> shift) & 0xFF, x = (a >> shift) & 0xFF, y = (b >> shift) & 0xFF;
        if (v < std::min(x, y) || v > std::max(x, y)) return false;
    }
    return true;
}

TEST(Banner, ShowsOneCentredLineOfBoldNavyTextOnLightYellow) {
    Surface banner = banner_shown({});
    save_png(banner, "banner.png");

    for (POINT corner : {POINT{0, 0}, POINT{855, 0}, POINT{0, 95}, POINT{855, 95}})
        EXPECT_EQ(banner.at(corner.x, corner.y), light_yellow);
    RECT ink = ink_box(banner, light_yellow);
    ASSERT_LT(ink.left, ink.right) << "no text";
    // Centred within a pixel both ways, whole, and one line of a 29-pixel font high.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, banner_width / 2.0, 1.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, banner_height / 2.0, 1.0);
    EXPECT_GT(ink.left, 20);
    EXPECT_LT(ink.right, banner_width - 20);
    EXPECT_GE(ink.bottom - ink.top, 25);
    EXPECT_LE(ink.bottom - ink.top, 36);

    long solid = 0, inked = 0;
    for (uint32_t p : banner.pixels) {
        EXPECT_TRUE(between(p, light_yellow, navy)) << std::hex << p;
        solid += p == navy;
        inked += p != light_yellow;
    }
    // Anti-aliased, yet the strokes have solid navy cores.
    EXPECT_GT(solid, inked / 3);
    EXPECT_LT(solid, inked);
    // Bold: clearly more ink than the same banner whose font asks for the normal weight.
    std::string regular_record;  // the description's settings are views: the changed record lives here
    Surface regular = banner_shown(banner_with([&regular_record](unit_description& u) {
        std::string_view& record = u.settings[label_font].bytes;
        ASSERT_EQ(record.size(), sizeof(LOGFONTA));
        LOGFONTA font;
        std::memcpy(&font, record.data(), sizeof font);
        font.lfWeight = FW_NORMAL;
        regular_record.assign(reinterpret_cast<const char*>(&font), sizeof font);
        record = regular_record;
    }));
    EXPECT_GT(navy_amount(banner), navy_amount(regular) * 1.25);
}

struct uncovered_case {
    const char* name;
    RECT area;  // client coordinates
};

void PrintTo(const uncovered_case& c, std::ostream* os) { *os << c.name; }

class Uncovering : public testing::TestWithParam<uncovered_case> {};

TEST_P(Uncovering, RepaintsExactlyThatPartWithTheSamePixels) {
    RECT area = GetParam().area;
    scenario_result r = run_scenario({
        [area](scenario_context& c) {
            c.record("before", banner_pixels(c));
            c.record("presented", static_cast<long long>(c.screen().presented_pixels()));
            c.screen().expose(c.main_surface(), area);
        },
        [](scenario_context& c) {
            c.record("after", banner_pixels(c));
            c.record("presented", static_cast<long long>(c.screen().presented_pixels()));
        },
        press_escape(),
    });
    std::vector<std::string> presented = r.all("presented");
    ASSERT_EQ(presented.size(), 2u);
    EXPECT_EQ(std::stoll(presented[1]) - std::stoll(presented[0]), (area.right - area.left) * (area.bottom - area.top));
    EXPECT_TRUE(r.get("before") == r.get("after"));
    EXPECT_EQ(r.get("after").size(), size_t(banner_width) * banner_height * 4);
}

INSTANTIATE_TEST_SUITE_P(Areas, Uncovering,
                         testing::Values(uncovered_case{"ThroughTheText", {300, 40, 520, 60}},
                                         uncovered_case{"TopLeftCorner", {0, 0, 40, 30}},
                                         uncovered_case{"BottomRightCorner", {800, 70, 856, 96}}),
                         [](const testing::TestParamInfo<uncovered_case>& info) { return info.param.name; });

// The banner's mouse events, each bound to the probe in place of the program's handler.
scenario_setup banner_probed() {
    auto d = compiled_description();
    unit_description& banner = unit_with_id(*d, banner_unit);
    banner.bindings.clear();
    for (int32_t event :
         {event_left_button_pressed, event_left_button_released, event_left_button_double_clicked,
          event_right_button_pressed, event_right_button_released, event_mouse_moved, event_mouse_wheel_turned})
        add_binding(*d, banner_unit, event, "test_probe");
    scenario_setup setup;
    setup.description = write_description(*d);
    setup.extra_handlers = {probe_entry()};
    return setup;
}

// The probe's records for the banner as "event:x:y:key_state", moves left out unless asked for.
std::vector<std::string> banner_events(const scenario_result& r, bool with_moves) {
    std::vector<std::string> events;
    const std::string unit = ":" + std::to_string(banner_unit);
    for (const std::string& probe : r.all("probe")) {
        size_t at = probe.find(unit);
        if (at == std::string::npos) continue;
        std::string event = probe.substr(0, at), rest = probe.substr(at + unit.size());
        if (event == std::to_string(event_mouse_moved) && !with_moves) continue;
        events.push_back(event + rest);
    }
    return events;
}

struct press_case {
    const char* name;
    scenario_step input;
    std::vector<std::string> events;
    bool with_moves = false;
};

scenario_step with_keys(std::vector<int> keys, int x, int y) {
    return [keys, x, y](scenario_context& c) {
        for (int vk : keys) c.screen().key_down(vk);
        c.click_client(x, y);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) c.screen().key_up(*it);
    };
}

void PrintTo(const press_case& c, std::ostream* os) { *os << c.name; }

class BannerMouse : public testing::TestWithParam<press_case> {};

TEST_P(BannerMouse, RaisesTheCommonEventsWithClientPositionAndKeyState) {
    scenario_result r = run_scenario(banner_probed(), {GetParam().input, press_escape()});
    EXPECT_EQ(banner_events(r, GetParam().with_moves), GetParam().events);
    EXPECT_EQ(r.exit_code, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Input, BannerMouse,
    testing::Values(
        press_case{"OnTheText", [](scenario_context& c) { c.click_client(428, 48); }, {"-1:428:48:0", "-2:428:48:0"}},
        press_case{"TopLeftCorner", [](scenario_context& c) { c.click_client(0, 0); }, {"-1:0:0:0", "-2:0:0:0"}},
        press_case{
            "BottomRightCorner", [](scenario_context& c) { c.click_client(855, 95); }, {"-1:855:95:0", "-2:855:95:0"}},
        press_case{"FarFromTheText", [](scenario_context& c) { c.click_client(6, 88); }, {"-1:6:88:0", "-2:6:88:0"}},
        press_case{"WithCtrl", with_keys({VK_CONTROL}, 100, 20), {"-1:100:20:1", "-2:100:20:1"}},
        press_case{"WithCtrlShift", with_keys({VK_CONTROL, VK_SHIFT}, 100, 20), {"-1:100:20:3", "-2:100:20:3"}},
        press_case{"WithAlt", with_keys({VK_MENU}, 100, 20), {"-1:100:20:4", "-2:100:20:4"}},
        press_case{"DoubleClick",
                   [](scenario_context& c) {
                       c.click_client(300, 50);
                       c.click_client(300, 50);
                   },
                   {"-1:300:50:0", "-2:300:50:0", "-3:300:50:0", "-2:300:50:0"}},
        press_case{"ReleaseOnlyAfterPressingElsewhere",
                   [](scenario_context& c) {
                       c.move_client(4, 300);
                       c.screen().press();
                       c.move_client(200, 40);
                       c.screen().release();
                   },
                   {"-2:200:40:0"}},
        press_case{
            "RightButton", [](scenario_context& c) { c.click_client(200, 40, 1); }, {"-4:200:40:0", "-5:200:40:0"}},
        press_case{"Wheel",
                   [](scenario_context& c) {
                       c.move_client(200, 40);
                       c.screen().wheel(WHEEL_DELTA);
                   },
                   {}},
        press_case{"Moves",
                   [](scenario_context& c) {
                       c.move_client(200, 40);
                       c.move_client(210, 41);
                   },
                   {"-6:200:40:0", "-6:210:41:0"},
                   true}),
    [](const testing::TestParamInfo<press_case>& info) { return info.param.name; });

TEST(Banner, APressTakesNeitherFocusNorCapture) {
    scenario_result r =
        run_scenario(banner_probed(), {
                                          [](scenario_context& c) {
                                              c.record("focus_before", reinterpret_cast<intptr_t>(GetFocus()));
                                              c.move_client(400, 50);
                                              c.screen().press();
                                          },
                                          [](scenario_context& c) {
                                              HWND banner = c.unit_window(banner_unit);
                                              c.record("is_banner", banner != nullptr);
                                              c.record("focus_is_banner", GetFocus() == banner);
                                              c.record("capture_is_banner", GetCapture() == banner);
                                              c.record("focus_after", reinterpret_cast<intptr_t>(GetFocus()));
                                              c.screen().release();
                                          },
                                          press_escape(),
                                      });
    EXPECT_EQ(r.number("is_banner"), 1);
    EXPECT_EQ(r.number("focus_is_banner"), 0);
    EXPECT_EQ(r.number("capture_is_banner"), 0);
    EXPECT_EQ(r.get("focus_before"), r.get("focus_after"));
    EXPECT_EQ(banner_events(r, false), (std::vector<std::string>{"-1:400:50:0", "-2:400:50:0"}));
}

struct border_case {
    int border_style;
    DWORD ex_style;
    DWORD border_bit;
    SIZE client;
};

void PrintTo(const border_case& c, std::ostream* os) { *os << "border style " << c.border_style; }

class BannerBorder : public testing::TestWithParam<border_case> {};

TEST_P(BannerBorder, FramesTheWindowAndShrinksItsClientArea) {
    const border_case& expected = GetParam();
    scenario_setup setup =
        banner_with([](unit_description& u) { u.settings[label_border_style].number = GetParam().border_style; });
    scenario_result r =
        run_scenario(setup, {[](scenario_context& c) {
                                 HWND banner = c.unit_window(banner_unit);
                                 RECT outer, client;
                                 GetWindowRect(banner, &outer);
                                 GetClientRect(banner, &client);
                                 c.record("outer", std::to_string(outer.right - outer.left) + "x" +
                                                       std::to_string(outer.bottom - outer.top));
                                 c.record("client", std::to_string(client.right) + "x" + std::to_string(client.bottom));
                                 c.record("ex_style", GetWindowLongA(banner, GWL_EXSTYLE));
                                 c.record("border", GetWindowLongA(banner, GWL_STYLE) & WS_BORDER);
                             },
                             press_escape()});
    EXPECT_EQ(r.get("outer"), "856x96");
    EXPECT_EQ(r.get("client"), std::to_string(expected.client.cx) + "x" + std::to_string(expected.client.cy));
    EXPECT_EQ(DWORD(r.number("ex_style")), expected.ex_style);
    EXPECT_EQ(DWORD(r.number("border")), expected.border_bit);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, BannerBorder,
    testing::Values(border_case{label_border_none, 0, 0, {856, 96}},
                    border_case{label_border_sunken, WS_EX_CLIENTEDGE, 0, {852, 92}},
                    border_case{label_border_thin_sunken, WS_EX_STATICEDGE, 0, {854, 94}},
                    border_case{label_border_sunken_double, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, 0, {846, 86}},
                    border_case{label_border_single_line, 0, WS_BORDER, {854, 94}},
                    border_case{label_border_gradient, 0, 0, {856, 96}}));

struct effect_case {
    const char* name;
    int effect;
    uint32_t copy_colour;  // 0xRRGGBB of the copy drawn beside the text
    bool copy_shown;
};

void PrintTo(const effect_case& c, std::ostream* os) { *os << c.name; }

class BannerEffect : public testing::TestWithParam<effect_case> {};

TEST_P(BannerEffect, DrawsTheCopyBesideTheText) {
    scenario_setup setup =
        banner_with([](unit_description& u) { u.settings[label_text_effect].number = GetParam().effect; });
    scenario_result r =
        run_scenario(setup, {[](scenario_context& c) { c.record("banner", banner_pixels(c)); }, press_escape()});
    Surface banner = picture_of(r.get("banner"));
    long copy = std::count(banner.pixels.begin(), banner.pixels.end(), GetParam().copy_colour);
    long text = std::count(banner.pixels.begin(), banner.pixels.end(), navy);
    EXPECT_GT(text, 1000);
    if (GetParam().copy_shown)
        EXPECT_GT(copy, 100);
    else
        EXPECT_EQ(copy, 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, BannerEffect,
                         testing::Values(effect_case{"None", text_effect_none, 0xFFFFFF, false},
                                         effect_case{"Raised", text_effect_raised, 0xFFFFFF, true},
                                         effect_case{"Sunken", text_effect_sunken, 0xFFFFFF, true},
                                         effect_case{"Shadowed", text_effect_shadowed, 0x000000, true},
                                         effect_case{"Unknown", 7, 0x000000, false}),
                         [](const testing::TestParamInfo<effect_case>& info) { return info.param.name; });

TEST(Banner, TheDefaultBackgroundIsTheButtonFaceOfEachPaint) {
    scenario_setup setup = banner_with(
        [](unit_description& u) { u.settings[label_background_colour].number = int32_t(default_colour_marker); });
    scenario_result r = run_scenario(setup, {
                                                [](scenario_context& c) { c.record("before", c.client_pixel(2, 2)); },
                                                [](scenario_context&) {
                                                    INT element = COLOR_BTNFACE;
                                                    COLORREF colour = RGB(0x12, 0x34, 0x56);
                                                    SetSysColors(1, &element, &colour);
                                                },
                                                [](scenario_context& c) { c.record("after", c.client_pixel(2, 2)); },
                                                press_escape(),
                                            });
    EXPECT_EQ(r.number("before"), 0xF0F0F0);
    EXPECT_EQ(r.number("after"), 0x123456);
}

}  // namespace
