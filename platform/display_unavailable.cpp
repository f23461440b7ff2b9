// The line a backend writes when no display could be opened: one text for all of them.
#include "platform/display_unavailable.h"

#include <cstdio>
#include <cstdlib>

void say_no_display() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        std::fputs("xiaomian: no display could be opened: DISPLAY is not set\n", stderr);
    else
        std::fprintf(stderr, "xiaomian: no display could be opened at DISPLAY=%s\n", display);
}
