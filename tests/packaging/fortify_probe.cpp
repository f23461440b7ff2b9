// Built with the program's flags only to show the hardening test that they fortify libc calls: the
// program itself may have no call whose buffer size the compiler knows.
#include <cstdio>

int main(int argc, char** argv) {
    char copy[16];
    // A length the compiler cannot bound, so the check is left for run time (__snprintf_chk).
    std::snprintf(copy, static_cast<unsigned>(argc) * 4, "%s", argv[0]);
    return std::puts(copy) < 0;
}
