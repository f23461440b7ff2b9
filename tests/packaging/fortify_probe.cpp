// Built with the program's flags only to show the hardening test that they fortify libc calls: the
// program itself may have no call whose buffer size the compiler knows.
#include <cstdio>

int main(int, char** argv) {
    char copy[16];
    std::snprintf(copy, sizeof copy, "%s", argv[0]);
    return std::puts(copy) < 0;
}
