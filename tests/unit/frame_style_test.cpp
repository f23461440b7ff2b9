// The main window's styles from its settings, and centring on the screen.
#include "ui/frame_style.h"

#include <gtest/gtest.h>

namespace {

// This program's window: a fixed frame with a title, the system menu and a minimize box, centred.
frame_style_settings program_frame() {
    frame_style_settings s;
    s.has_title = true;
    s.control_box = true;
    s.border_style = frame_border_fixed;
    s.minimize_box = true;
    s.start_position = start_centred;
    return s;
}

template <class F>
frame_style_settings changed(F change) {
    frame_style_settings s = program_frame();
    change(s);
    return s;
}

constexpr DWORD program_style = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD program_caption = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

struct style_case {
    const char* name;
    frame_style_settings settings;
    DWORD style;
    DWORD ex_style;
    bool hidden_owner;
    DWORD caption;  // the caption bits alone, as creation checks them on the made window
};

class FrameStyles : public testing::TestWithParam<style_case> {};

TEST_P(FrameStyles, FollowFromTheSettings) {
    frame_styles out = compute_frame_styles(GetParam().settings);
    EXPECT_EQ(out.style, GetParam().style);
    EXPECT_EQ(out.ex_style, GetParam().ex_style);
    EXPECT_EQ(out.use_hidden_owner, GetParam().hidden_owner);
    EXPECT_EQ(caption_bits(GetParam().settings), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FrameStyles,
    testing::Values(
        style_case{"ThisProgram", program_frame(), program_style, 0, false, program_caption},
        style_case{"NoBorderHasNoCaption", changed([](auto& s) { s.border_style = frame_border_none; }),
                   WS_CLIPCHILDREN | WS_MINIMIZEBOX, 0, false, WS_MINIMIZEBOX},
        style_case{"Resizable", changed([](auto& s) { s.border_style = frame_border_resizable; }),
                   program_style | WS_THICKFRAME, 0, false, program_caption},
        style_case{"ToolWindowResizable", changed([](auto& s) { s.border_style = frame_border_resizable_tool_window; }),
                   program_style | WS_THICKFRAME, WS_EX_TOOLWINDOW, false, program_caption},
        style_case{"ToolWindowFixed", changed([](auto& s) { s.border_style = frame_border_fixed_tool_window; }),
                   program_style, WS_EX_TOOLWINDOW, false, program_caption},
        style_case{"ClientEdgeResizable", changed([](auto& s) { s.border_style = frame_border_resizable_client_edge; }),
                   program_style | WS_THICKFRAME, WS_EX_CLIENTEDGE, false, program_caption},
        style_case{"ClientEdge", changed([](auto& s) { s.border_style = frame_border_fixed_client_edge; }),
                   program_style, WS_EX_CLIENTEDGE, false, program_caption},
        style_case{"NoTitleNoControlBox", changed([](auto& s) {
                       s.has_title = false;
                       s.control_box = false;
                   }),
                   WS_CLIPCHILDREN | WS_DLGFRAME | WS_MINIMIZEBOX, 0, false, WS_MINIMIZEBOX},
        style_case{"TitleWithoutControlBox", changed([](auto& s) { s.control_box = false; }),
                   WS_CLIPCHILDREN | WS_CAPTION | WS_MINIMIZEBOX, 0, false, WS_CAPTION | WS_MINIMIZEBOX},
        style_case{"MaximizeBox", changed([](auto& s) { s.maximize_box = true; }), program_style | WS_MAXIMIZEBOX, 0,
                   false, program_caption | WS_MAXIMIZEBOX},
        style_case{"StartMinimized", changed([](auto& s) { s.start_position = start_minimized; }),
                   program_style | WS_MINIMIZE, 0, false, program_caption},
        style_case{"MaximizedNeedsAThickFrame", changed([](auto& s) { s.start_position = start_maximized; }),
                   program_style, 0, false, program_caption},
        style_case{"MaximizedWithAThickFrame", changed([](auto& s) {
                       s.start_position = start_maximized;
                       s.border_style = frame_border_resizable;
                   }),
                   program_style | WS_THICKFRAME | WS_MAXIMIZE, 0, false, program_caption},
        style_case{"OwnedBecomesPopup", changed([](auto& s) { s.has_owner = true; }), program_style | WS_POPUP, 0,
                   false, program_caption},
        style_case{"NoTaskbarButtonUsesTheHiddenOwner", changed([](auto& s) { s.show_in_taskbar = false; }),
                   program_style, 0, true, program_caption},
        style_case{"DisabledBaseStyleKept", changed([](auto& s) { s.base_style = WS_DISABLED; }),
                   program_style | WS_DISABLED, 0, false, program_caption},
        // WS_TABSTOP is the bit WS_MAXIMIZEBOX is: a tab stop asks for no maximize box, so creation takes
        // it off the made window again.
        style_case{"TabStopIsNoMaximizeBox", changed([](auto& s) { s.base_style = WS_TABSTOP; }),
                   program_style | WS_MAXIMIZEBOX, 0, false, program_caption}),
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
