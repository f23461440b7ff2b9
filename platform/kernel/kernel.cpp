// Process and thread functions of the kernel, on top of POSIX.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <new>
#include <string>

#include "platform/kernel/gbk.h"
#include "platform/kernel/process_exit.h"
#include "platform/win32.h"

namespace {

// One heap for every thread, as Windows' process heap is: memory one thread frees is what the next
// allocation of any thread takes. C's allocator would otherwise give each thread an arena of its own and
// map every block of 128 KiB or more afresh, so that pictures decoded on a helper thread and freed on the
// user-interface thread, as their bitmaps are made, leave that thread faulting in new pages for each
// bitmap (about 0.1 ms for each of the eight at start-up). Freed memory stays with the process up to
// twice the largest such block.
[[gnu::constructor]] void share_one_heap() {
    constexpr int largest_heap_block = 4 << 20;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, largest_heap_block);
    mallopt(M_TRIM_THRESHOLD, 2 * largest_heap_block);
}

// Memory that runs out where no call has a failure to report it by (deep in a placement's region
// arithmetic, say) ends the process as the program's fatal errors end it, exit code 255, with one line
// on standard error, rather than by abort's signal. Any other exception nobody caught still aborts.
[[noreturn]] void end_on_uncaught_exception() {
    if (std::exception_ptr uncaught = std::current_exception()) {
        try {
            std::rethrow_exception(uncaught);
        } catch (const std::bad_alloc&) {
            static const char line[] = "xiaomian: out of memory\n";
            ssize_t written = write(STDERR_FILENO, line, sizeof line - 1);
            (void)written;  // nothing more can be done about a failed write here
            _exit(255);
        } catch (...) {}
    }
    std::abort();
}

// A descriptor of 0, 1 or 2 left closed by whoever started the process would be the next one opened: the X
// connection would become standard error, and the program's error lines would go into the protocol. Done
// before main, so before any backend connects to anything.
[[gnu::constructor]] void open_closed_standard_descriptors() {
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
        int opened = open("/dev/null", O_RDWR);
        if (opened != descriptor && opened >= 0) close(opened);  // a lower one was closed meanwhile: leave it
    }
}

[[gnu::constructor]] void end_cleanly_when_memory_runs_out() { std::set_terminate(end_on_uncaught_exception); }

// Characters no Windows name may hold (besides the separators); ':' too, since the layer has no drives.
bool forbidden_in_windows_name(unsigned char c) { return c < 0x20 || std::strchr("?*\"<>|:", c); }

// The program speaks GBK with backslashes, as on a Chinese Windows; the file system here speaks UTF-8 with
// slashes. GBK's trail bytes may be 0x5C, so the separators are swapped only on the side that is not GBK.
// A name holding what Windows forbids, a backslash among them, becomes '?' there, as a character GBK lacks
// does: such a path names no folder, rather than another one (a folder "a\b" is not "a/b"). Nothing when the
// path cannot be converted: the call fails.
std::optional<std::string> to_windows_path(const char* posix_path) {
    std::string path = posix_path;
    for (char& c : path) {
        if (c == '\\' || forbidden_in_windows_name(static_cast<unsigned char>(c)))
            c = '?';
        else if (c == '/')
            c = '\\';
    }
    return utf8_to_gbk(path);
}

std::optional<std::string> to_posix_path(const char* windows_path) {
    std::optional<std::string> path = gbk_to_utf8(windows_path);
    if (path)
        for (char& c : *path)
            if (c == '\\') c = '/';
    return path;
}

// '?' is also what a name becomes when GBK lacks one of its characters or Windows forbids one, so such a
// name names no folder rather than one that happens to be called "?".
bool valid_windows_path(const char* path) {
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(path); *p; ++p) {
        if (*p >= 0x81 && *p <= 0xFE && p[1]) {
            ++p;  // a trail byte may be '|'
            continue;
        }
        if (forbidden_in_windows_name(*p)) return false;
    }
    return true;
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE, LPSTR file_name, DWORD size) {
    if (!file_name || size == 0) return 0;
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return 0;
    buffer[n] = '\0';
    std::optional<std::string> converted = to_windows_path(buffer);
    if (!converted) return 0;
    const std::string& path = *converted;
    // Windows truncates to the buffer, still terminates it, and then answers the buffer's size.
    DWORD copied = DWORD(path.size()) < size ? DWORD(path.size()) : size - 1;
    std::memcpy(file_name, path.data(), copied);
    file_name[copied] = '\0';
    return DWORD(path.size()) < size ? copied : size;
}

HMODULE GetModuleHandleA(LPCSTR) { return reinterpret_cast<HMODULE>(0x400000); }

BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (!path || !*path || !valid_windows_path(path)) return FALSE;
    std::optional<std::string> posix = to_posix_path(path);
    return posix && chdir(posix->c_str()) == 0;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 0;
    std::optional<std::string> converted = to_windows_path(cwd);
    if (!converted) return 0;
    const std::string& path = *converted;
    if (!buffer || size <= path.size()) return DWORD(path.size() + 1);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return DWORD(path.size());
}

DWORD GetCurrentThreadId() { return DWORD(gettid()); }

DWORD GetTickCount() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return DWORD(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

void ExitProcess(UINT exit_code) {
    run_process_exit_hooks(exit_code);
    std::fflush(nullptr);
    _exit(int(exit_code & 0xFF));
}
