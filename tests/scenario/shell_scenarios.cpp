// The shell as the user and the system see it: an unreadable description, and events held back while
// the window loads and after a fatal error.
#include <gtest/gtest.h>

#include "shell/shell.h"
#include "tests/support/description_writer.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/scenario.h"

namespace {

const char expected_error_text[] = "运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n";

scenario_step dismiss_box_with(int vk) {
    return [vk](scenario_context& c) { c.screen().key(vk); };
}

// The button's rectangle is read when the step runs, not when it is built, because the box does
// not exist until then.
scenario_step click_ok() {
    return [](scenario_context& c) {
        RECT ok = c.ok_button_on_screen();
        c.screen().click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
    };
}

// Counts every visible surface, a message box included, so 1 together with a showing box means
// that no other window is up.
scenario_step record_shown_windows() {
    return [](scenario_context& c) {
        long long shown = 0;
        for (const auto& [id, surface] : c.screen().surfaces()) shown += surface.visible;
        c.record("shown_windows", shown);
        c.record("box_showing", c.message_box() != nullptr);
    };
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits. The damage is a plain function pointer, so its lambdas cannot capture anything.
struct damaged_block {
    const char* name;
    std::vector<uint8_t> (*damage)(std::vector<uint8_t>);
};

class UnreadableDescription : public testing::TestWithParam<damaged_block> {};

TEST_P(UnreadableDescription, ShowsTheErrorBoxAndEndsWithMinusOne) {
    scenario_setup setup;
    setup.description = GetParam().damage(compiled_block());
    scenario_result r = run_scenario(setup, {record_shown_windows(), dismiss_box_with(VK_RETURN)});
    // This must stop the test on failure, because the lines below index the first box.
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].caption_utf8, "错误");
    EXPECT_EQ(r.boxes[0].text_utf8, expected_error_text);
    EXPECT_EQ(r.boxes[0].text_utf8.find("错误代码："), std::string::npos);
    EXPECT_TRUE(r.boxes[0].has_icon);
    EXPECT_EQ(r.number("box_showing"), 1);
    EXPECT_EQ(r.number("shown_windows"), 1);  // the box alone
    // A process's exit status keeps only the low eight bits, so -1 arrives here as 255.
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(r.exit_routine_runs, 0);
}

INSTANTIATE_TEST_SUITE_P(Damage, UnreadableDescription,
                         testing::Values(damaged_block{"Truncated",
                                                       [](std::vector<uint8_t> b) {
                                                           // Keeps the first third: a 300-byte block becomes
                                                           // 100 bytes and loses the checksum at its end.
                                                           b.resize(b.size() / 3);
                                                           return b;
                                                       }},
                                         damaged_block{"OneByteFlipped",
                                                       [](std::vector<uint8_t> b) {
                                                           // Flips a single bit in the middle, so 0x41 would
                                                           // become 0x01 while the length stays right. The
                                                           // stored checksum is left as it was.
                                                           b[b.size() / 2] ^= 0x40;
                                                           return b;
                                                       }},
                                         damaged_block{"Empty",
                                                       [](std::vector<uint8_t>) { return std::vector<uint8_t>{0}; }}),
                         [](const testing::TestParamInfo<damaged_block>& info) { return info.param.name; });

// The block is just the four opening letters, with no counts and no checksum after them. The
// parameterised tests run under "Damage/UnreadableDescription", so this plain test can share the
// suite name.
TEST(UnreadableDescription, TheBoxClosesWithAClickOnItsOkButtonToo) {
    scenario_setup setup;
    setup.description = std::vector<uint8_t>{'X', 'M', 'W', 'D'};
    scenario_result r = run_scenario(setup, {click_ok()});
    EXPECT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.exit_code, 255);
}

// A description with the probe bound to the window's "creation finished" and the banner's press.
scenario_setup probed_setup() {
    auto d = compiled_description();
    add_binding(*d, window_unit, 0, "test_probe");
    add_binding(*d, banner_unit, event_right_button_pressed, "test_probe");
    scenario_setup setup;
    // Writing the changed description computes a new checksum, so the added bindings do not make
    // the block unreadable. The block holds only the name "test_probe"; the function comes in
    // through extra_handlers under that same name.
    setup.description = write_description(*d);
    setup.extra_handlers = {probe_entry()};
    return setup;
}

TEST(EventGate, EventsRaisedWhileTheWindowLoadsReachNoHandler) {
    scenario_setup setup = probed_setup();
    // While the controls exist but the window is not yet shown, the loader is still at work.
    setup.on_poll = [] {
        HWND frame = FindWindowExA(nullptr, nullptr, "XiaomianFrame", nullptr);  // the poll hook has no context
        // Leaves before the frame exists and again once it is visible, so the event is raised only
        // in the stretch between, while the window is still hidden.
        if (!frame || IsWindowVisible(frame)) return;
        event_record record;
        record.window_id = main_window_id;
        record.unit_id = banner_unit;
        record.event = event_right_button_pressed;
        raise_event(record);
    };
    scenario_result r = run_scenario(setup, {[](scenario_context& c) { c.screen().key(VK_ESCAPE); }});
    // Only the window's own "creation finished", raised once the load lowered the gate, arrives.
    EXPECT_EQ(r.all("probe"), (std::vector<std::string>{"0:" + std::to_string(window_unit)}));
    EXPECT_EQ(r.exit_code, 0);
}

// There is no return statement although a result is declared, so this relies on fatal_error() not
// coming back.
handler_result fail_fatally(const event_record&) { fatal_error("test"); }

TEST(EventGate, NothingReachesAHandlerOnceAFatalErrorHasBegun) {
    auto d = compiled_description();
    // A right press on the banner fails fatally; while the box is up, the user keeps clicking.
    add_binding(*d, banner_unit, event_right_button_pressed, "test_fail");
    // Gives the window itself a handler that leaves a trace: a left press delivered after the
    // error would show up as a "probe" record.
    add_binding(*d, window_unit, event_left_button_pressed, "test_probe");
    scenario_setup setup;
    setup.description = write_description(*d);
    setup.extra_handlers = {probe_entry(), handler_entry{"test_fail", fail_fatally}};
    scenario_result r = run_scenario(
        setup,
        {
            [](scenario_context& c) { c.click_client(on_banner.x, on_banner.y, 1); },
            [](scenario_context& c) {
                c.record("box_showing", c.message_box() != nullptr);
                // The three clicks cover different routes: the picture and the banner would add to
                // the opened addresses, and the bare window area would reach the probe. Both lists
                // must be empty at the end.
                c.click_client(picture_centres[0].x, picture_centres[0].y);
                c.click_client(on_banner.x, on_banner.y);
                c.click_client(left_of_pictures.x, left_of_pictures.y);
                // The box's own loop keeps the window served: an uncovered part is painted again.
                c.screen().expose(c.main_surface(), RECT{0, 98, 8, 104});
            },
            [](scenario_context& c) { c.record("repainted", c.client_pixel(left_of_pictures.x, left_of_pictures.y)); },
            [](scenario_context& c) {
                // Raises the event directly, without a mouse click, so the gate itself is tested
                // and not just the way input travels to it. The recorded result must be 0.
                event_record record;
                record.window_id = main_window_id;
                record.unit_id = window_unit;
                record.event = event_left_button_pressed;
                c.record("delivered", raise_event(record));
            },
            // The clicks activated the program's window (the box has no owner to disable): a click closes it.
            click_ok(),
        });
    EXPECT_EQ(r.number("box_showing"), 1);
    EXPECT_EQ(r.number("delivered"), 0);
    // All three channels are equal, so the order in which a colour value stores them does not
    // matter here.
    EXPECT_EQ(r.number("repainted"), 0xF0F0F0);
    EXPECT_TRUE(r.all("probe").empty());
    EXPECT_TRUE(r.opened.empty());
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text_utf8, "运行时出错!\r\n\r\n错误信息：test\r\n");
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(r.exit_routine_runs, 0);
}

TEST(CommonEvents, ReachTheBoundHandlerWithClientCoordinatesAndKeyState) {
    scenario_result r = run_scenario(probed_setup(), {
                                                         [](scenario_context& c) {
                                                             // Both keys go down before the click and come up
                                                             // after it, so the press sees them held and the
                                                             // later Escape does not.
                                                             c.screen().key_down(VK_CONTROL);
                                                             c.screen().key_down(VK_SHIFT);
                                                             c.click_client(855, 95, 1);
                                                             c.screen().key_up(VK_SHIFT);
                                                             c.screen().key_up(VK_CONTROL);
                                                         },
                                                         [](scenario_context& c) { c.screen().key(VK_ESCAPE); },
                                                     });
    std::vector<std::string> probes = r.all("probe");
    // The first record is the window's own "creation finished", which probed_setup() also binds;
    // the right press is the second.
    ASSERT_EQ(probes.size(), 2u);
    // The expected text is event, unit, x, y and key state, where 3 is the state with Control and
    // Shift both held.
    EXPECT_EQ(probes[1], std::to_string(event_right_button_pressed) + ":" + std::to_string(banner_unit) + ":855:95:3");
}

}  // namespace
