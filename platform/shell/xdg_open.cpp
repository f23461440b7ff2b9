// Opening an address with the desktop's handler: xdg-open with the address as its one argument,
// spawned without a shell, never waited for; finished children are reaped on the next open and whenever
// the queue goes idle.
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "platform/display.h"
#include "platform/user/queue_idle.h"
#include "platform/system_state.h"
#include "platform/shell/xdg_open.h"

extern char** environ;

namespace {

void reap_opened_children() {
    auto& c = sys().opened_children;
    for (size_t i = 0; i < c.size();) {
        if (waitpid(c[i], nullptr, WNOHANG) != 0) {
            c[i] = c.back();
            c.pop_back();
        } else {
            ++i;
        }
    }
}

}  // namespace

bool spawn_xdg_open(const std::string& address) {
    reap_opened_children();
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
    sys().opened_children.push_back(pid);
    add_queue_idle_hook(reap_opened_children);
    return true;
}

bool Display::open_address(const std::string& address) { return spawn_xdg_open(address); }
