// Process and thread functions of the kernel, on top of POSIX.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/win32.h"
#include "platform/process_exit.h"

namespace {

// Windows paths use backslashes; the program splits at them, so the layer speaks that form.
std::string to_windows_path(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string to_posix_path(const char* windows_path) {
    std::string path = *windows_path ? windows_path : "/";
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace

DWORD GetModuleFileNameA(HMODULE, LPSTR file_name, DWORD size) {
    if (!file_name || size == 0) return 0;
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return 0;
    buffer[n] = '\0';
    std::string path = to_windows_path(buffer);
    // Windows truncates to the buffer, still terminates it, and then answers the buffer's size.
    DWORD copied = DWORD(path.size()) < size ? DWORD(path.size()) : size - 1;
    std::memcpy(file_name, path.data(), copied);
    file_name[copied] = '\0';
    return DWORD(path.size()) < size ? copied : size;
}

HMODULE GetModuleHandleA(LPCSTR) { return reinterpret_cast<HMODULE>(0x400000); }

BOOL SetCurrentDirectoryA(LPCSTR path) {
    if (!path) return FALSE;
    return chdir(to_posix_path(path).c_str()) == 0;
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return 0;
    std::string path = to_windows_path(cwd);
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
