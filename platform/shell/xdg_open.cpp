// Opening an address with the desktop's handler: xdg-open with the address as its one argument, spawned
// without a shell and never waited for. It is started through a short-lived intermediate child that is
// reaped at once, so the handler is no child of ours: however long it runs, and whenever it ends, it
// leaves no zombie behind while the program sleeps in its wait, and no display backend has to watch for it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/display.h"
#include "platform/shell/xdg_open.h"

extern char** environ;

namespace {

// The intermediate child's exit status: whether it could start the handler.
constexpr int started = 0, not_started = 1;

}  // namespace

bool spawn_xdg_open(const std::string& address) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t intermediate = fork();
    if (intermediate < 0) return false;
    if (intermediate == 0) {
        // The forked child of a process that may have other threads: nothing here allocates or locks.
        pid_t handler = 0;
        _exit(posix_spawnp(&handler, "xdg-open", nullptr, nullptr, argv.data(), environ) == 0 ? started : not_started);
    }
    int status = 0;
    while (waitpid(intermediate, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == started;
}

bool Display::open_address(const std::string& address) { return spawn_xdg_open(address); }
