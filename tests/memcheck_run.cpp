// The whole program on the headless screen, for running under memcheck: start, clicks on every
// picture and on the banner, Esc. Exits non-zero when the program did not do what a user asked.
#include <cstdio>

#include "tests/support/main_window_layout.h"
#include "tests/support/scenario.h"

int main() {
    scenario_result r = run_scenario({
        [](scenario_context& c) {
            for (POINT p : picture_centres) {
                c.screen().advance(1000);
                c.click_client(p.x, p.y);
            }
            c.screen().advance(1000);
            c.click_client(on_banner.x, on_banner.y);
        },
        [](scenario_context& c) { c.screen().key(VK_ESCAPE); },
    });
    bool ok = r.exit_code == 0 && r.opened.size() == 9;
    std::printf("memcheck run: exit code %d, %zu addresses opened: %s\n", r.exit_code, r.opened.size(),
                ok ? "ok" : "WRONG");

    // The fatal path: a damaged description, the error box, Enter.
    scenario_setup damaged;
    damaged.description = {'X', 'M', 'W', 'D', 1, 0, 0, 0};
    scenario_result f = run_scenario(damaged, {[](scenario_context& c) { c.screen().key(VK_RETURN); }});
    bool fatal_ok = f.exit_code == 255 && f.boxes.size() == 1;
    std::printf("memcheck run, damaged description: exit code %d, %zu boxes: %s\n", f.exit_code, f.boxes.size(),
                fatal_ok ? "ok" : "WRONG");
    return ok && fatal_ok ? 0 : 1;
}
