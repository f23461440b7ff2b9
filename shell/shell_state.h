// The shell's one state object: the program it runs, what start-up prepared, the exit routines, the
// description, the event gate and the windows loaded from the description.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "shell/loaded_window.h"
#include "shell/program_definition.h"
#include "shell/window_description.h"

using exit_routine_fn = void (*)();

struct shell_state {
    const program_definition* program = nullptr;  // set by run_program
    bool ole_initialised = false;
    std::string executable_directory;
    HWND hidden_owner_window = nullptr;
    DWORD ui_thread = 0;  // the thread that ran start-up, which every window, message and handler runs on
    std::vector<exit_routine_fn> exit_routines;
    bool loop_entered = false;
    int quit_code = 0;
    std::unique_ptr<window_description> description;
    int event_gate = 0;
    std::vector<loaded_window> windows;
    HCURSOR hand_cursor = nullptr;
};

shell_state& shell();

// The loaded window whose own unit is this window, or null.
loaded_window* loaded_window_for(HWND hwnd);
bool any_program_window_alive();
void forget_loaded_window(HWND hwnd);
