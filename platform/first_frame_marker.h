// The start-up benchmark's first-frame marker: one line, the same from every display backend.
#pragma once

#include <time.h>

#include <cstdio>
#include <vector>

#include "platform/types.h"

// True once: at the first present whose rectangles cover the whole client area. Built with the marker only.
bool completes_first_frame(const RECT& whole, const std::vector<RECT>& changed);

// The processor time of all the process's threads so far, ended ones included, goes with the line, read
// at the present itself: read by the benchmark a moment later it would count work done after the frame.
inline void say_first_complete_frame() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "xiaomian: first complete frame, cpu %.3f ms\n",
                 double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
    std::fflush(stderr);
}
