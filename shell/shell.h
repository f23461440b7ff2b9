// The shell's operations, as the program's own routines and the unit kinds call them.
#pragma once
#include <cstdint>

#include "platform/win32.h"
#include "shell/event_record.h"

void initialise_shell();
void register_exit_routine(void (*routine)());
void load_window(uint32_t window_id);  // returns only on success
void run_message_loop();
[[noreturn]] void fatal_error(const char* message);

// Runs the program from entry to exit: start_routine, then the normal end. Never returns.
[[noreturn]] void run_program();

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

// The program's own routines.
int start_routine();
void exit_routine();
