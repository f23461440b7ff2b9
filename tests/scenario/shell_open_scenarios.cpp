// The shell's "open" as a process sees it: xdg-open run with the address, nothing shown when it is
// missing, and no child left behind.
#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary directory, with a bin folder that becomes the whole search
// path and a log the launcher writes to. A test that skips install_stub() therefore runs with no
// launcher to be found.
class ShellOpen : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("xiaomian-open-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "bin");
        log = dir / "opened.log";
    }
    void TearDown() override { fs::remove_all(dir); }

    // A stand-in browser launcher that writes each argument on its own line.
    void install_stub() {
        fs::path stub = dir / "bin" / "xdg-open";
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // it is made executable. It appends, so repeated opens add up in one log.
        std::ofstream(stub) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log.string()
                            << "'; done\n";
        fs::permissions(stub, fs::perms::owner_all);
    }

    scenario_setup setup() {
        scenario_setup s;
        std::string path = (dir / "bin").string();
        // The path is captured by value because the hook runs after setup() has returned. PATH is
        // replaced, not extended, so an xdg-open installed on the machine cannot be picked up.
        s.before_start = [path] {
            setenv("PATH", path.c_str(), 1);
            headless().set_spawn_opens(true);
        };
        return s;
    }

    // A log that was never written gives an empty string, since the stream fails to open and
    // nothing is copied.
    std::string logged() {
        std::ifstream in(log);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path dir, log;
};

// Children of this process that have ended but were not reaped.
long long zombie_children() {
    long long zombies = 0;
    DIR* proc = opendir("/proc");
    while (dirent* e = proc ? readdir(proc) : nullptr) {
        std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // The command name stands in parentheses and may hold spaces or a ')' itself, so the last
        // one ends it. In "12 (a) b) Z 7" that is index 8, and the text from index 10 gives state
        // Z and parent 7.
        size_t close = line.rfind(')');
        // The entry "." leads to /proc/stat, whose first line has no parenthesis.
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        char state;
        long ppid;
        rest >> state >> ppid;
        zombies += state == 'Z' && ppid == getpid();
    }
    if (proc) closedir(proc);
    return zombies;
}

scenario_step press_banner_times(int n) {
    return [n](scenario_context& c) {
        for (int i = 0; i < n; ++i) {
            c.screen().advance(1000);
            c.click_client(400, 48);
        }
    };
}

// Gives the spawned launchers time to finish, then lets the program go idle once more.
scenario_step let_children_finish() {
    // This is real time, not the screen's clock, because the launchers are real processes.
    return [](scenario_context&) { usleep(300 * 1000); };
}

TEST_F(ShellOpen, TheLauncherGetsExactlyTheAddressAsItsOneArgument) {
    install_stub();
    scenario_result r = run_scenario(setup(), {press_banner_times(1), let_children_finish(),
                                               [](scenario_context& c) { c.screen().key(VK_ESCAPE); }});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(logged(), "http://down.example.com\n");
}

// Without install_stub() the bin folder stays empty. ShellExecuteA reports success with a value
// above 32, so a result of 32 or less means failure.
TEST_F(ShellOpen, WithNoLauncherNothingIsShownAndTheProgramRunsOn) {
    scenario_result r = run_scenario(setup(), {press_banner_times(3), [](scenario_context& c) {
                                                   c.record("alive", IsWindow(c.main_window()));
                                                   c.record("box_showing", c.message_box() != nullptr);
                                                   c.record("result", reinterpret_cast<intptr_t>(ShellExecuteA(
                                                                          nullptr, "open", "http://down.example.com",
                                                                          nullptr, nullptr, SW_SHOWNORMAL)));
                                                   c.screen().key(VK_ESCAPE);
                                               }});
    EXPECT_EQ(r.number("alive"), 1);
    EXPECT_EQ(r.number("box_showing"), 0);
    EXPECT_LE(r.number("result"), 32);
    EXPECT_EQ(r.exit_code, 0);
}

// A browser that ends while the program sleeps in its wait, no input coming: nothing wakes the program,
// and nothing of the browser may stay behind as its zombie child meanwhile.
TEST_F(ShellOpen, ABrowserEndingWhileTheProgramWaitsLeavesNoZombie) {
    install_stub();
    scenario_result r = run_scenario(setup(), {press_banner_times(1), [this](scenario_context& c) {
                                                   for (int i = 0; i < 200 && logged().empty(); ++i) usleep(10 * 1000);
                                                   usleep(300 * 1000);  // the stub has written; now it ends
                                                   c.record("zombies", zombie_children());
                                                   c.screen().key(VK_ESCAPE);
                                               }});
    EXPECT_EQ(r.number("zombies"), 0);
    EXPECT_EQ(logged(), "http://down.example.com\n");
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(ShellOpen, ManyOpensLeaveNoZombieChild) {
    install_stub();
    scenario_result r = run_scenario(setup(), {press_banner_times(40), let_children_finish(), [](scenario_context& c) {
                                                   c.record("zombies", zombie_children());
                                                   c.screen().key(VK_ESCAPE);
                                               }});
    EXPECT_EQ(r.number("zombies"), 0);
    EXPECT_EQ(r.exit_code, 0);
    std::string lines = logged();
    // Forty log lines prove that the launches took place; without them, a zombie count of 0 could
    // just mean that nothing was started.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 40);
}

}  // namespace
