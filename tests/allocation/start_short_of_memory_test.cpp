// The whole program on the headless screen with one allocation failing, for each allocation of its start
// and a click on a picture in turn. Every run must end as a user can make sense of: its window shows what
// it shows without any failure, under its title, and Esc ends it with 0 (or 255 with a line on standard
// error, where the failure was one no call could report); or the fatal error's box shows, with its
// caption and text, and Enter ends it with 255; or it ends with 255 or 1 and a line on standard error.
// Never a signal, a hang, a wrong or untitled window, an empty box or an end that says nothing.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/support/failing_allocation.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/scenario.h"

namespace {

constexpr unsigned hang_seconds = 20;  // far beyond a run of a few milliseconds

// What one run showed, recorded while no allocation fails.
void record_what_shows(scenario_context& c) {
    AllocationFailurePause pause;
    if (c.message_box()) {
        c.record("box", "shown");
        c.screen().key(VK_RETURN);
        return;
    }
    HWND main = c.main_window();
    if (!main) return;
    char title[256] = {};
    GetWindowTextA(main, title, sizeof title);
    c.record("title", title);
    RECT client;
    GetClientRect(main, &client);
    POINT origin = c.client_origin();
    Surface screen = c.screen().framebuffer();
    std::string pixels;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            uint32_t pixel = screen.at(origin.x + x, origin.y + y) & 0xFFFFFFu;
            pixels.append(reinterpret_cast<const char*>(&pixel), sizeof pixel);
        }
    c.record("pixels", std::to_string(std::hash<std::string_view>{}(pixels)));
}

struct run_outcome {
    scenario_result result;
    std::string error_output;
};

class StartShortOfMemory : public testing::Test {
protected:
    // failing: the number of the allocation to fail, counted from the program's start (0: none).
    run_outcome run(unsigned long failing) {
        char error_file[] = "/tmp/xiaomian-start-short-XXXXXX";
        int error_fd = mkstemp(error_file);
        scenario_setup setup;
        setup.before_start = [error_fd, failing] {
            dup2(error_fd, STDERR_FILENO);
            alarm(hang_seconds);
            if (failing) fail_allocation_call(allocation_calls() + failing);
        };
        auto counted = [](scenario_context& c) { c.record("calls", (long long)allocation_calls()); };
        std::vector<scenario_step> steps = {
            [counted](scenario_context& c) {
                counted(c);
                record_what_shows(c);
                if (!c.message_box() && c.main_window()) {
                    AllocationFailurePause pause;
                    c.click_client(picture_centres[1].x, picture_centres[1].y);
                }
            },
            [](scenario_context& c) {
                AllocationFailurePause pause;
                c.screen().key(c.message_box() ? VK_RETURN : VK_ESCAPE);
            },
            [](scenario_context& c) { c.screen().key(VK_RETURN); },  // a box the Esc brought up
        };
        run_outcome outcome{run_scenario(setup, steps), ""};
        std::ifstream in(error_file);
        std::stringstream text;
        text << in.rdbuf();
        outcome.error_output = text.str();
        close(error_fd);
        unlink(error_file);
        return outcome;
    }
};

// Empty when the run ended as it may; else what was wrong with it.
std::string fault_of(const run_outcome& run, const scenario_result& whole) {
    const scenario_result& r = run.result;
    bool said = !run.error_output.empty();
    bool box_said = !r.boxes.empty() && !r.boxes.back().caption_utf8.empty() && !r.boxes.back().text_utf8.empty();
    if (!r.get("pixels").empty()) {
        if (r.get("title") != whole.get("title")) return "the window's title is \"" + r.get("title") + "\"";
        if (r.get("pixels") != whole.get("pixels")) return "the window shows something else";
        if (r.exit_code == 0 || (r.exit_code == 255 && said)) return "";
    } else if (r.get("box") == "shown") {
        if (!box_said) return "the box lacks its caption or text";
        if (r.exit_code == 255) return "";
    } else if ((r.exit_code == 255 || r.exit_code == 1) && said) {
        return "";
    }
    return "ended with " + std::to_string(r.exit_code) + ", standard error \"" + run.error_output + "\"";
}

TEST_F(StartShortOfMemory, EveryRunEndsAsAUserCanMakeSenseOf) {
    run_outcome whole = run(0);
    ASSERT_EQ(whole.result.exit_code, 0) << whole.error_output;
    ASSERT_FALSE(whole.result.get("pixels").empty());
    ASSERT_FALSE(whole.result.get("title").empty());
    ASSERT_EQ(whole.result.opened.size(), 1u);
    const unsigned long calls = std::stoul(whole.result.get("calls"));
    const unsigned long start = allocation_calls();
    std::map<std::string, int> endings;  // for the log: how the runs ended
    for (unsigned long failing = 1; failing <= calls - start; ++failing) {
        run_outcome outcome = run(failing);
        std::string fault = fault_of(outcome, whole.result);
        EXPECT_EQ(fault, "") << "allocation " << failing << " of " << calls - start << " failed";
        const scenario_result& r = outcome.result;
        std::string shown = !r.get("pixels").empty() ? "window, " : !r.get("box").empty() ? "box, " : "";
        ++endings[shown + "exit " + std::to_string(r.exit_code)];
    }
    for (const auto& [ending, runs] : endings) std::printf("%s: %d runs\n", ending.c_str(), runs);
}

}  // namespace
