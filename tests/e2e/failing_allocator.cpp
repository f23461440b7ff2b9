// Preloaded into the program: the Nth call of the C allocator fails (tests/support/failing_allocation.h).
// XIAOMIAN_FAIL_ALLOCATION=N picks the call (0: none); XIAOMIAN_ALLOCATION_COUNT=FILE has the number of
// calls made written there when the process ends; XIAOMIAN_FAILURE_STACK=1 writes where the failing call
// was made to standard error.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "tests/support/failing_allocation.h"

namespace {

char count_file[512];

// The program's children (the browser) are not counted: they get the environment without the allocator.
[[gnu::constructor]] void read_settings() {
    if (const char* n = std::getenv("XIAOMIAN_FAIL_ALLOCATION")) fail_allocation_call(std::strtoul(n, nullptr, 10));
    if (const char* file = std::getenv("XIAOMIAN_ALLOCATION_COUNT"))
        std::snprintf(count_file, sizeof count_file, "%s", file);
    write_failing_stack(std::getenv("XIAOMIAN_FAILURE_STACK") != nullptr);
    unsetenv("LD_PRELOAD");
}

// Written whether the program ends through exit or _exit (which ExitProcess uses); a signal writes nothing.
void write_count() {
    if (!count_file[0]) return;
    int fd = open(count_file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    char line[32];
    int length = std::snprintf(line, sizeof line, "%lu\n", allocation_calls());
    ssize_t written = write(fd, line, size_t(length));
    (void)written;
    close(fd);
}

[[gnu::destructor]] void count_at_exit() { write_count(); }

}  // namespace

extern "C" void _exit(int status) {  // noreturn already, as the C library declares it
    write_count();
    for (;;) syscall(SYS_exit_group, status);
}
