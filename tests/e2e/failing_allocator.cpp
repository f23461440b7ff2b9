// Preloaded into the program: the Nth call of the C allocator (malloc, calloc, realloc, the aligned ones)
// fails, as when memory runs out at that moment. XIAOMIAN_FAIL_ALLOCATION=N picks the call (0: none);
// XIAOMIAN_ALLOCATION_COUNT=FILE has the number of calls made written there when the process ends.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<unsigned long> calls{0};
unsigned long failing = 0;
char count_file[512];

// The program's children (the browser) are not counted: they get the environment without the allocator.
[[gnu::constructor]] void read_settings() {
    if (const char* n = std::getenv("XIAOMIAN_FAIL_ALLOCATION")) failing = std::strtoul(n, nullptr, 10);
    if (const char* file = std::getenv("XIAOMIAN_ALLOCATION_COUNT"))
        std::snprintf(count_file, sizeof count_file, "%s", file);
    unsetenv("LD_PRELOAD");
}

// Written whether the program ends through exit or _exit (which ExitProcess uses); a signal writes nothing.
void write_count() {
    if (!count_file[0]) return;
    int fd = open(count_file, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    char line[32];
    int length = std::snprintf(line, sizeof line, "%lu\n", calls.load());
    ssize_t written = write(fd, line, size_t(length));
    (void)written;
    close(fd);
}

[[gnu::destructor]] void count_at_exit() { write_count(); }

bool this_one_fails() {
    unsigned long n = calls.fetch_add(1) + 1;
    if (n != failing) return false;
    errno = ENOMEM;
    return true;
}

}  // namespace

extern "C" {

void* malloc(size_t size) { return this_one_fails() ? nullptr : __libc_malloc(size); }
void* calloc(size_t count, size_t size) { return this_one_fails() ? nullptr : __libc_calloc(count, size); }
void* realloc(void* memory, size_t size) { return this_one_fails() ? nullptr : __libc_realloc(memory, size); }
void* memalign(size_t alignment, size_t size) { return this_one_fails() ? nullptr : __libc_memalign(alignment, size); }
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** memory, size_t alignment, size_t size) {
    void* got = memalign(alignment, size);
    if (!got) return ENOMEM;
    *memory = got;
    return 0;
}

void _exit(int status) {  // noreturn already, as the C library declares it
    write_count();
    for (;;) syscall(SYS_exit_group, status);
}

}  // extern "C"
