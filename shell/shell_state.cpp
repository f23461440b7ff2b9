#include "shell/shell_state.h"

#include "shell/description_reader.h"

shell_state& shell() {
    static shell_state state = [] {
        shell_state s;
        s.description_block = std::span<const uint8_t>(window_description_block, window_description_size);
        s.handlers = program_handler_table;
        return s;
    }();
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
