// The shell's one state object: what start-up prepared, the exit routines, the description, the event
// gate and the windows loaded from the description.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "shell/window_description.h"

using exit_routine_fn = void (*)();

struct loaded_unit {
    uint32_t window_id;
    const unit_description* unit;
    HWND hwnd;
    HCURSOR cursor;  // from mouse_cursor, or null for the kind's class cursor
};

struct loaded_window {
    const window_entry* entry;
    std::vector<loaded_unit> units;  // description order; units[0] is the window itself
};

struct shell_state {
    bool ole_initialised = false;
    std::string executable_directory;
    std::string executable_name;
    HWND hidden_owner_window = nullptr;
    DWORD ui_thread = 0;
    std::vector<exit_routine_fn> exit_routines;
    bool loop_entered = false;
    int quit_code = 0;
    std::unique_ptr<window_description> description;
    int event_gate = 0;
    std::vector<loaded_window> windows;
    HCURSOR hand_cursor = nullptr;

    // What start-up reads and what bindings resolve against; tests put their own here before start-up.
    std::span<const uint8_t> description_block;
    handler_table handlers;
};

shell_state& shell();

// The loaded window whose own unit is this window, or null.
loaded_window* loaded_window_for(HWND hwnd);
// The unit whose window is exactly this window, searching the units in order, or null.
const loaded_unit* find_unit_by_window(HWND hwnd);
bool any_program_window_alive();
void forget_loaded_window(HWND hwnd);
