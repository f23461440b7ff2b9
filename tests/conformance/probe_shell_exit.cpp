// The shell's open and the process's end: ShellExecuteA's answers where nothing may start (no file,
// an empty one, a verb no file type has), and ExitProcess, whose code the parent sees as its low 8
// bits (the process status on the system that runs both builds here).
#include "tests/conformance/logging_window.h"

#include <cstdio>

namespace {

// A file of a type nothing is associated with, so no verb can start a program for it.
const char* const unassociated = "probe_shell_exit.xiaomian-probe";

long shell(const char* verb, const char* file) {
    return long(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, verb, file, nullptr, nullptr, SW_SHOWNORMAL)));
}

}  // namespace

void run_probe() {
    trace("-- ShellExecuteA");
    if (FILE* f = std::fopen(unassociated, "w")) {
        std::fputs("probe\n", f);
        std::fclose(f);
    }
    // Without a file, Windows documents only a failure (32 or less), not which one.
    trace("null file, open fails=%d", shell("open", nullptr) <= 32);
    trace("null file, no verb fails=%d", shell(nullptr, nullptr) <= 32);
    trace("unknown verb on a file of no type=%ld", shell("xiaomian-no-such-verb", unassociated));
    std::remove(unassociated);

    trace("-- ExitProcess");
    HWND w = make_window("W", 0, WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    (void)w;
    // The window is left alive: ending the process ends it without a message.
    trace("ExitProcess(0x12a): exit status 42");
    ExitProcess(0x12a);
}
