// The main window frame as a user meets it: placement, closing, colours, leaks, working directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "platform/gdi/gdi_object.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "tests/support/description_writer.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/scenario.h"
#include "ui/frame.h"
#include "ui/program.h"
#include "ui/setting_choices.h"
#include "ui/setting_lists.h"

namespace {

scenario_step record_window_geometry() {
    return [](scenario_context& c) {
        RECT r;
        GetWindowRect(c.main_window(), &r);
        c.record("left", r.left);
        c.record("top", r.top);
        c.record("width", r.right - r.left);
        c.record("height", r.bottom - r.top);
        c.record("style", GetWindowLongA(c.main_window(), GWL_STYLE));
        c.record("ex_style", GetWindowLongA(c.main_window(), GWL_EXSTYLE));
        c.record("visible", IsWindowVisible(c.main_window()));
        c.record("active", GetActiveWindow() == c.main_window());
    };
}

scenario_step press_escape() {
    return [](scenario_context& c) { c.screen().key(VK_ESCAPE); };
}

struct centring_case {
    SIZE screen;
    POINT expected;
};

class Centring : public testing::TestWithParam<centring_case> {};

TEST_P(Centring, OuterRectangleIsCentredOnThePrimaryScreenWithoutClamping) {
    scenario_setup setup;
    setup.screen = GetParam().screen;
    scenario_result r = run_scenario(setup, {record_window_geometry(), press_escape()});
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.number("left"), GetParam().expected.x);
    EXPECT_EQ(r.number("top"), GetParam().expected.y);
    EXPECT_EQ(r.number("width"), main_window_size.cx);
    EXPECT_EQ(r.number("height"), main_window_size.cy);
    EXPECT_EQ(r.number("visible"), 1);
    EXPECT_EQ(r.number("active"), 1);
}

std::string screen_name(const testing::TestParamInfo<centring_case>& info) {
    return std::to_string(info.param.screen.cx) + "x" + std::to_string(info.param.screen.cy);
}

INSTANTIATE_TEST_SUITE_P(Screens, Centring,
                         testing::Values(centring_case{{1920, 1080}, {529, 254}}, centring_case{{1366, 768}, {252, 98}},
                                         centring_case{{800, 600}, {-30, 14}}),
                         screen_name);

TEST(Frame, StylesAreAFixedCaptionedFramePlusWhatWindowsAddsToOverlappedWindows) {
    scenario_result r = run_scenario({record_window_geometry(), press_escape()});
    // Shown by now; WS_CLIPSIBLINGS is added by the system to every overlapped window, WS_EX_WINDOWEDGE to
    // dialog frames.
    EXPECT_EQ(uint32_t(r.number("style")) & ~uint32_t(WS_CLIPSIBLINGS | WS_VISIBLE),
              uint32_t(WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(uint32_t(r.number("ex_style")) & ~uint32_t(WS_EX_WINDOWEDGE), 0u);
}

struct caption_case {
    const char* name;
    int border_style;
    DWORD caption;  // the caption bits the frame ends up with
};

class Caption : public testing::TestWithParam<caption_case> {};

// Windows gives every overlapped window a caption; a frame without a border takes it off again.
TEST_P(Caption, FollowsTheBorderStyleWhateverWindowsAddsToOverlappedWindows) {
    auto d = compiled_description();
    unit_with_id(*d, window_unit).settings[window_border_style].number = GetParam().border_style;
    scenario_setup setup;
    setup.description = write_description(*d);
    scenario_result r = run_scenario(setup, {record_window_geometry(), press_escape()});
    ASSERT_EQ(r.exit_code, 0);
    const DWORD caption_bits = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    EXPECT_EQ(DWORD(r.number("style")) & caption_bits, GetParam().caption);
}

constexpr DWORD titled =
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // the program's frame: title, control and minimise box

INSTANTIATE_TEST_SUITE_P(BorderStyles, Caption,
                         testing::Values(caption_case{"None", frame_border_none, WS_MINIMIZEBOX},
                                         caption_case{"Sizable", frame_border_resizable, titled},
                                         caption_case{"Fixed", frame_border_fixed, titled},
                                         caption_case{"SizableToolWindow", frame_border_resizable_tool_window, titled},
                                         caption_case{"FixedToolWindow", frame_border_fixed_tool_window, titled},
                                         caption_case{"SizableClientEdge", frame_border_resizable_client_edge, titled},
                                         caption_case{"FixedClientEdge", frame_border_fixed_client_edge, titled}),
                         [](const auto& info) { return info.param.name; });

TEST(Frame, OuterSizeHoldsWhenTheWindowManagerDrawsAFrame) {
    scenario_setup setup;
    setup.extents = FrameExtents{4, 30, 4, 4};
    scenario_result r =
        run_scenario(setup, {record_window_geometry(),
                             [](scenario_context& c) {
                                 RECT client;
                                 GetClientRect(c.main_window(), &client);
                                 c.record("client", std::to_string(client.right) + "x" + std::to_string(client.bottom));
                             },
                             press_escape()});
    EXPECT_EQ(r.number("width"), main_window_size.cx);
    EXPECT_EQ(r.number("height"), main_window_size.cy);
    EXPECT_EQ(r.get("client"), "853x538");
}

struct closing_case {
    const char* name;
    scenario_step close;
};

class Closing : public testing::TestWithParam<closing_case> {};

TEST_P(Closing, EndsTheProgramWithExitCodeZeroAndRunsTheExitRoutineOnce) {
    scenario_result r = run_scenario({
        [](scenario_context& c) {
            int registered = 0;
            for (auto routine : shell().exit_routines) registered += routine == exit_routine;
            c.record("exit_routine_registered", registered);
        },
        GetParam().close,
    });
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.number("exit_routine_registered"), 1);
    EXPECT_EQ(r.exit_routine_runs, 1);
    EXPECT_TRUE(r.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing,
                         testing::Values(closing_case{"Esc", [](scenario_context& c) { c.screen().key(VK_ESCAPE); }},
                                         closing_case{"AltF4",
                                                      [](scenario_context& c) {
                                                          c.screen().key_down(VK_MENU);
                                                          c.screen().key(VK_F4);
                                                          c.screen().key_up(VK_MENU);
                                                      }},
                                         closing_case{
                                             "CloseButton",
                                             [](scenario_context& c) { c.screen().request_close(c.main_surface()); }}),
                         [](const testing::TestParamInfo<closing_case>& info) { return info.param.name; });

// The window manager minimises the window and restores it: the program hears it as from its own minimise
// button, its window goes off the screen as an icon, gives up the activation, and comes back where it
// was, active and repainted.
TEST(Frame, MinimisedAndRestoredByTheWindowManagerComesBackAsItWas) {
    auto state = [](const char* when) {
        return [when](scenario_context& c) {
            const std::string at = when;
            RECT r;
            GetWindowRect(c.main_window(), &r);
            c.record(at + "_iconic", IsIconic(c.main_window()));
            c.record(at + "_place", std::to_string(r.left) + "," + std::to_string(r.top));
            c.record(at + "_active", GetActiveWindow() == c.main_window());
            c.record(at + "_surface_minimised", c.screen().surfaces().at(c.main_surface()).minimized);
            if (!IsIconic(c.main_window()))
                c.record(at + "_picture", c.client_pixel(picture_centres[0].x, picture_centres[0].y));
        };
    };
    scenario_result r = run_scenario({
        [&](scenario_context& c) {
            state("before")(c);
            c.screen().minimize(c.main_surface());
        },
        [&](scenario_context& c) {
            state("minimised")(c);
            c.screen().restore(c.main_surface());
        },
        state("restored"),
        press_escape(),
    });
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.number("minimised_iconic"), 1);
    EXPECT_EQ(r.get("minimised_place"), "-32000,-32000");
    EXPECT_EQ(r.number("minimised_active"), 0);
    EXPECT_EQ(r.number("minimised_surface_minimised"), 1);
    EXPECT_EQ(r.number("restored_iconic"), 0);
    EXPECT_EQ(r.get("restored_place"), r.get("before_place"));
    EXPECT_EQ(r.number("restored_active"), 1);
    EXPECT_EQ(r.number("restored_surface_minimised"), 0);
    EXPECT_EQ(r.get("restored_picture"), r.get("before_picture"));
}

// Every notification of the frame and its focus events, each bound to the probe, from loading to Esc.
TEST(Frame, NotifiesCreationPlacementShowingActivationAndClosingInOrder) {
    auto d = compiled_description();
    for (int32_t event = frame_event_created; event <= frame_event_destroyed; ++event)
        add_binding(*d, window_unit, event, "test_probe");
    add_binding(*d, window_unit, event_got_focus, "test_probe");
    add_binding(*d, window_unit, event_lost_focus, "test_probe");
    scenario_setup setup;
    setup.description = write_description(*d);
    setup.extra_handlers = {probe_entry()};
    scenario_result r = run_scenario(setup, {[](scenario_context& c) { c.record("probe", "idle"); }, press_escape()});
    const std::string unit = ":" + std::to_string(window_unit);
    // Nothing while the window is made; got-focus twice: from its WM_SETFOCUS, then from the loader for
    // the unit holding the focus once the window is shown.
    std::vector<std::string> expected;
    for (int32_t event : std::initializer_list<int32_t>{frame_event_created, frame_event_moved, frame_event_resized,
                                                        frame_event_shown, frame_event_first_activated,
                                                        frame_event_activated, event_got_focus, event_got_focus})
        expected.push_back(std::to_string(event) + unit);
    expected.push_back("idle");
    // No hidden on closing: Windows hides a top-level window it destroys without WM_SHOWWINDOW.
    for (int32_t event : std::initializer_list<int32_t>{frame_event_close_query, frame_event_deactivated,
                                                        event_lost_focus, frame_event_destroyed})
        expected.push_back(std::to_string(event) + unit);
    EXPECT_EQ(r.all("probe"), expected);
    EXPECT_EQ(r.exit_code, 0);
}

struct class_name_case {
    const char* name;
    const char* class_name;
};

class OwnClassName : public testing::TestWithParam<class_name_case> {};

// The frame's class is its own name's, or one of that name registered before (here the shell's hidden
// owner's), which is reused: the frame's handling is attached to the window, not to the class.
TEST_P(OwnClassName, NamesTheFramesClassOrReusesOneOfThatName) {
    auto d = compiled_description();
    unit_with_id(*d, window_unit).settings[window_window_class_name].bytes = GetParam().class_name;
    scenario_setup setup;
    setup.description = write_description(*d);
    std::string class_name = GetParam().class_name;
    scenario_result r = run_scenario(setup, {[class_name](scenario_context& c) {
                                         HWND frame = FindWindowExA(nullptr, nullptr, class_name.c_str(), nullptr);
                                         while (frame && !IsWindowVisible(frame))
                                             frame = FindWindowExA(nullptr, frame, class_name.c_str(), nullptr);
                                         c.record("shown", frame != nullptr);
                                         c.screen().key(VK_ESCAPE);
                                     }});
    EXPECT_EQ(r.number("shown"), 1);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(r.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, OwnClassName,
                         testing::Values(class_name_case{"OfItsOwn", "XiaomianOwnFrame"},
                                         class_name_case{"OfTheShellsHiddenOwner", "XiaomianHiddenOwner"}),
                         [](const testing::TestParamInfo<class_name_case>& info) { return info.param.name; });

TEST(Frame, EscWithAModifierHeldDoesNotClose) {
    scenario_result r = run_scenario({
        [](scenario_context& c) {
            c.screen().key_down(VK_SHIFT);
            c.screen().key(VK_ESCAPE);
            c.screen().key_up(VK_SHIFT);
        },
        [](scenario_context& c) { c.record("alive", IsWindow(c.main_window())); },
        [](scenario_context& c) {
            c.screen().key_down(VK_CONTROL);
            c.screen().key(VK_ESCAPE);
            c.screen().key_up(VK_CONTROL);
            for (int vk : {VK_RETURN, VK_TAB, VK_F1}) c.screen().key(vk);
        },
        [](scenario_context& c) { c.record("alive", IsWindow(c.main_window())); },
        press_escape(),
    });
    EXPECT_EQ(r.all("alive"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Frame, ClientAreaIsTheButtonFaceColourOfTheMomentOfEachPaint) {
    constexpr int x = 4, y = 100;  // between the banner and the first row, left of the first column
    scenario_result r = run_scenario({
        [](scenario_context& c) { c.record("before", c.client_pixel(x, y)); },
        [](scenario_context&) {
            INT element = COLOR_BTNFACE;
            COLORREF colour = RGB(0x12, 0x34, 0x56);
            SetSysColors(1, &element, &colour);
        },
        [](scenario_context& c) { c.record("after", c.client_pixel(x, y)); },
        press_escape(),
    });
    EXPECT_EQ(r.number("before"), 0xF0F0F0);
    EXPECT_EQ(r.number("after"), 0x123456);
}

TEST(Frame, RepaintsLeakNoGdiObjects) {
    scenario_result r = run_scenario({
        [](scenario_context& c) {
            auto repaint = [&] {
                RedrawWindow(c.main_window(), nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            };
            repaint();
            c.record("after_first", static_cast<long long>(gdi_live_object_count()));
            for (int i = 0; i < 999; ++i) repaint();
            c.record("after_thousand", static_cast<long long>(gdi_live_object_count()));
        },
        press_escape(),
    });
    EXPECT_EQ(r.get("after_first"), r.get("after_thousand"));
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Frame, StartUpRecordsTheThreadTheProgramRunsOn) {
    scenario_result r = run_scenario({[](scenario_context& c) {
                                          c.record("ui_thread", static_cast<long long>(shell().ui_thread));
                                          c.record("this_thread", static_cast<long long>(GetCurrentThreadId()));
                                      },
                                      press_escape()});
    EXPECT_NE(r.number("ui_thread"), 0);
    EXPECT_EQ(r.number("ui_thread"), r.number("this_thread"));
    EXPECT_EQ(r.exit_code, 0);
}

TEST(Frame, CurrentDirectoryIsTheExecutablesFolderWhateverItWasAtLaunch) {
    char exe[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
    std::string folder(exe);
    folder = folder.substr(0, folder.rfind('/'));
    scenario_setup setup;
    setup.before_start = [] { ASSERT_EQ(chdir("/"), 0); };
    scenario_result r = run_scenario(setup, {[](scenario_context& c) {
                                                 char cwd[PATH_MAX] = {};
                                                 c.record("cwd", getcwd(cwd, sizeof cwd) ? cwd : "");
                                             },
                                             press_escape()});
    EXPECT_EQ(r.get("cwd"), folder);
}

}  // namespace
