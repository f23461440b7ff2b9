// The shell's operations, as the program's own routines and the unit kinds call them.
#pragma once
#include <cstdint>
#include <span>

#include "platform/win32.h"
#include "shell/event_record.h"
#include "shell/loaded_window.h"
#include "shell/program_definition.h"

// Runs the program from entry to exit: its start routine, then the normal end. Never returns.
[[noreturn]] void run_program(const program_definition& program);

void initialise_shell();
void register_exit_routine(void (*routine)());
void load_window(uint32_t window_id);  // returns only on success
void run_message_loop();
[[noreturn]] void fatal_error(const char* message);

// Event delivery: true when a bound handler ran.
bool raise_event(event_record& record);
// The common mouse events of the unit a message is addressed to; true when the message is consumed.
bool raise_common_events(MSG& msg);
// The window's own events carry its window identifier and own unit identifier.
void raise_window_event(HWND window, int32_t event);
// Called by a window kind once its window is gone for good: the shell forgets it.
void window_destroyed(HWND window);
bool program_windows_remain();
bool message_loop_entered();

// Handles every message already waiting, as the loader does before and after creating a window.
void process_waiting_messages();

// What the unit kinds ask of the loaded windows.
// The unit whose window is exactly this window, searching the units in order, or null.
const loaded_unit* find_unit_by_window(HWND hwnd);
// Every unit loaded with this window, its own first; none when it is no window loaded from the description.
std::span<const loaded_unit> window_units(HWND window);
// The invisible top-level window that owns a window wanting no taskbar button.
HWND hidden_owner_window();
