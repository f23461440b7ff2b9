// Long use: many clicks, repaints and colour changes leave the counts of GDI objects, windows and
// child processes where they were, and memory nearly so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/gdi/gdi_object.h"
#include "platform/system_state.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/scenario.h"

namespace {

long long resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

long long child_processes() {
    std::ifstream children("/proc/self/task/" + std::to_string(getpid()) + "/children");
    long long n = 0;
    std::string pid;
    while (children >> pid) ++n;
    return n;
}

void checkpoint(scenario_context& c, const std::string& name) {
    c.record(name + ".gdi", static_cast<long long>(gdi_live_object_count()));
    c.record(name + ".windows", static_cast<long long>(sys().windows.size()));
    c.record(name + ".children", child_processes());
    c.record(name + ".rss", resident_bytes());
}

// The eight pictures' centres and the banner, visited in turn.
POINT target(int i) { return i % 9 < 8 ? picture_centres[size_t(i % 9)] : on_banner; }

scenario_step clicks(int from, int count) {
    return [from, count](scenario_context& c) {
        for (int i = from; i < from + count; ++i) {
            c.screen().advance(600);
            POINT p = target(i);
            c.click_client(p.x, p.y);
        }
    };
}

scenario_step count_and_forget_opens() {
    return [](scenario_context& c) {
        c.record("opened", static_cast<long long>(c.screen().opened_addresses().size()));
        c.screen().forget_opened_addresses();
    };
}

scenario_step uncover(int count) {
    return [count](scenario_context& c) {
        for (int i = 0; i < count; ++i) {
            int x = (i * 37) % 800, y = (i * 53) % 500;
            c.screen().expose(c.main_surface(), RECT{x, y, x + 61, y + 47});
            if (i % 100 == 99) UpdateWindow(c.main_window());
        }
    };
}

scenario_step colour_changes(int count) {
    return [count](scenario_context&) {
        for (int i = 0; i < count; ++i) {
            INT element = COLOR_BTNFACE;
            COLORREF colour = RGB(200 + i % 50, 210, 220);
            SetSysColors(1, &element, &colour);
        }
    };
}

TEST(Soak, TenThousandClicksRepaintsAndColourChangesLeakNothing) {
    std::vector<scenario_step> steps{clicks(0, 900), count_and_forget_opens(), uncover(100), colour_changes(10),
                                     [](scenario_context& c) { checkpoint(c, "start"); }};
    for (int round = 0; round < 10; ++round) {
        steps.push_back(clicks(900 + round * 910, 910));
        steps.push_back(count_and_forget_opens());
        steps.push_back(uncover(1000));
        steps.push_back(colour_changes(100));
    }
    steps.push_back([](scenario_context& c) { checkpoint(c, "end"); });
    steps.push_back([](scenario_context& c) { c.screen().key(VK_ESCAPE); });
    scenario_result r = run_scenario(steps);
    ASSERT_EQ(r.exit_code, 0);
    long long opened = 0;
    for (const std::string& n : r.all("opened")) opened += std::stoll(n);
    EXPECT_EQ(opened, 10000);
    for (const char* count : {".gdi", ".windows", ".children"})
        EXPECT_EQ(r.get(std::string("start") + count), r.get(std::string("end") + count)) << count;
#if !defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back (quarantine, allocator caches), so resident size tells
    // nothing there; the child's LeakSanitizer check stands in for this bound.
    EXPECT_LT(r.number("end.rss") - r.number("start.rss"), 1 << 20);
#endif
}

}  // namespace
