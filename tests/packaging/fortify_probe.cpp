// Built with the program's flags only to show the hardening test that they fortify libc calls: the
// program itself may have no call whose buffer size the compiler knows.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    char copy[16];
    // A length the compiler cannot bound, so the check is left for run time (__strncpy_chk).
    std::strncpy(copy, argv[0], static_cast<std::size_t>(argc) * 4);
    copy[sizeof copy - 1] = '\0';
    return std::puts(copy) < 0;
}
