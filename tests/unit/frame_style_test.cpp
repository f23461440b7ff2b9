#include "ui/frame_style.h"

#include <gtest/gtest.h>

namespace {

struct style_case {
    const char* name;
    frame_style_settings settings;
    DWORD style;
    DWORD ex_style;
    bool hidden_owner;
};

frame_style_settings program_frame() {
    frame_style_settings s;
    s.has_title = true;
    s.control_box = true;
    s.border_style = 2;
    s.minimize_box = true;
    s.start_position = 1;
    return s;
}

template <class F>
frame_style_settings changed(F change) {
    frame_style_settings s = program_frame();
    change(s);
    return s;
}

class FrameStyles : public testing::TestWithParam<style_case> {};

TEST_P(FrameStyles, FollowFromTheSettings) {
    frame_styles out = compute_frame_styles(GetParam().settings);
    EXPECT_EQ(out.style, GetParam().style);
    EXPECT_EQ(out.ex_style, GetParam().ex_style);
    EXPECT_EQ(out.use_hidden_owner, GetParam().hidden_owner);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FrameStyles,
    testing::Values(
        style_case{"ThisProgram", program_frame(), 0x02CA0000, 0, false},
        style_case{"NoBorderHasNoCaption", changed([](auto& s) { s.border_style = 0; }), 0x02020000, 0, false},
        style_case{"Resizable", changed([](auto& s) { s.border_style = 1; }), 0x02CE0000, 0, false},
        style_case{"ToolWindowResizable", changed([](auto& s) { s.border_style = 3; }), 0x02CE0000, WS_EX_TOOLWINDOW, false},
        style_case{"ClientEdge", changed([](auto& s) { s.border_style = 6; }), 0x02CA0000, WS_EX_CLIENTEDGE, false},
        style_case{"NoTitleNoControlBox",
                   changed([](auto& s) { s.has_title = false; s.control_box = false; }), 0x02420000, 0, false},
        style_case{"MaximizeBox", changed([](auto& s) { s.maximize_box = true; }), 0x02CB0000, 0, false},
        style_case{"StartMinimized", changed([](auto& s) { s.start_position = 2; }), 0x22CA0000, 0, false},
        style_case{"MaximizedNeedsAThickFrame", changed([](auto& s) { s.start_position = 3; }), 0x02CA0000, 0, false},
        style_case{"OwnedBecomesPopup", changed([](auto& s) { s.has_owner = true; }), 0x82CA0000, 0, false},
        style_case{"NoTaskbarButtonUsesTheHiddenOwner", changed([](auto& s) { s.show_in_taskbar = false; }), 0x02CA0000, 0, true},
        style_case{"DisabledBaseStyleKept", changed([](auto& s) { s.base_style = WS_DISABLED; }), 0x0ACA0000, 0, false}),
    [](const auto& info) { return info.param.name; });

struct centring_case {
    SIZE screen;
    POINT position;
};

class Centring : public testing::TestWithParam<centring_case> {};

TEST_P(Centring, DividesTowardZeroAndNeverClamps) {
    POINT p = centred_position(GetParam().screen, 861, 572);
    EXPECT_EQ(p.x, GetParam().position.x);
    EXPECT_EQ(p.y, GetParam().position.y);
}

std::string screen_name(const testing::TestParamInfo<centring_case>& info) {
    return std::to_string(info.param.screen.cx) + "x" + std::to_string(info.param.screen.cy);
}

INSTANTIATE_TEST_SUITE_P(Screens, Centring,
                         testing::Values(centring_case{{1920, 1080}, {529, 254}}, centring_case{{1366, 768}, {252, 98}},
                                         centring_case{{800, 600}, {-30, 14}}, centring_case{{640, 480}, {-110, -46}}),
                         screen_name);

}  // namespace
