// The main window loaded as start-up loads it, without the message loop, for benchmarks that drive its
// windows themselves.
#pragma once
#include <span>

#include "shell/shell.h"
#include "shell/shell_state.h"
#include "ui/program.h"

// The main window's units, its own first; loaded on the first call.
inline std::span<const loaded_unit> loaded_main_window() {
    static const HWND frame = [] {
        shell().program = &xiaomian_program();
        initialise_shell();
        load_window(0x52010001);
        return shell().windows.front().units.front().hwnd;
    }();
    return window_units(frame);
}
