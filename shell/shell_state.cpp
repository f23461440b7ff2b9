// The shell's one state object.
#include "shell/shell_state.h"

#include "shell/shell.h"

shell_state& shell() {
    static shell_state state;
    return state;
}

loaded_window* loaded_window_for(HWND hwnd) {
    for (loaded_window& w : shell().windows)
        if (!w.units.empty() && w.units.front().hwnd == hwnd) return &w;
    return nullptr;
}

const loaded_unit* find_unit_by_window(HWND hwnd) {
    if (!hwnd) return nullptr;
    for (const loaded_window& w : shell().windows)
        for (const loaded_unit& u : w.units)
            if (u.hwnd == hwnd) return &u;
    return nullptr;
}

std::span<const loaded_unit> window_units(HWND window) {
    const loaded_window* w = loaded_window_for(window);
    if (!w) return {};
    return w->units;
}

HWND hidden_owner_window() { return shell().hidden_owner_window; }

bool any_program_window_alive() {
    for (const loaded_window& w : shell().windows)
        if (!w.units.empty() && IsWindow(w.units.front().hwnd)) return true;
    return false;
}

void forget_loaded_window(HWND hwnd) {
    auto& windows = shell().windows;
    for (auto it = windows.begin(); it != windows.end(); ++it) {
        if (!it->units.empty() && it->units.front().hwnd == hwnd) {
            windows.erase(it);
            return;
        }
    }
}
