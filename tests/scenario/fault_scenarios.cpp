// Faults of the environment the program runs in, each with what the user should see.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/main_window_layout.h"
#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;

// The banner's ink: pixels in it that differ from its light-yellow ground.
long long banner_ink(scenario_context& c) {
    Surface screen = c.screen().framebuffer();
    POINT o = c.client_origin();
    long long ink = 0;
    for (int y = 0; y < banner_height; ++y)
        for (int x = 0; x < banner_width; ++x) ink += (screen.at(o.x + x, o.y + y) & 0xFFFFFFu) != 0xF8EE97u;
    return ink;
}

TEST(Faults, WithoutAnyChineseFontTheBannerIsDrawnInAnotherFaceAndNothingFails) {
    // A font configuration that knows only the Latin DejaVu faces.
    fs::path dir = fs::temp_directory_path() / ("xiaomian-fonts-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path conf = dir / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        << "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n  <cachedir>" << (dir / "cache").string()
                        << "</cachedir>\n</fontconfig>\n";
    scenario_setup setup;
    std::string conf_path = conf.string();
    setup.before_start = [conf_path] { setenv("FONTCONFIG_FILE", conf_path.c_str(), 1); };
    scenario_result r = run_scenario(setup, {[](scenario_context& c) {
                                                 c.record("ink", banner_ink(c));
                                                 c.record("box_showing", c.message_box() != nullptr);
                                             },
                                             [](scenario_context& c) { c.screen().key(VK_ESCAPE); }});
    fs::remove_all(dir);
    EXPECT_GT(r.number("ink"), 500);  // at least the Latin part, WWW.EXAMPLE.COM, shows
    EXPECT_EQ(r.number("box_showing"), 0);
    EXPECT_EQ(r.exit_code, 0);
}

}  // namespace
