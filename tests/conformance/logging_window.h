// A window class whose procedure traces every message of the layer's table it receives, with its
// parameters, before the default procedure (or a probe's own answer) handles it.
#pragma once
#include <initializer_list>
#include <string>

#include "tests/conformance/probe_trace.h"

// A probe's own handling of one message: return true with *result set to answer it instead of the
// default procedure.
using MessageHook = bool (*)(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
void set_message_hook(MessageHook hook);

// The class "Logged" (registered on first use) with a null background brush and the arrow cursor.
const char* logging_class();

// Leaves a message out of the trace (a probe says why where it calls this).
void leave_out_message(UINT message);

// While off, no message is traced: for a table probe's setting up of each case, which other probes hold.
void set_message_tracing(bool on);

// Keeps the lines of these messages back instead of printing them, until take_held_back: for a call
// the two systems are known to differ on in part, so that its other messages are still compared and
// the held-back part can be printed as one excluded line.
void hold_back_messages(std::initializer_list<UINT> messages);
// The lines held back, joined by "; " without their indentation; nothing is held back from then on.
std::string take_held_back();

// CreateWindowExA of the logging class, naming the window before its first message.
HWND make_window(const char* name, DWORD ex_style, DWORD style, int x, int y, int width, int height,
                 HWND parent = nullptr, HMENU menu = nullptr);

// The same for a class of the probe's own whose procedure is logging_proc.
HWND make_window_of_class(const char* class_name, const char* name, DWORD ex_style, DWORD style, int x, int y,
                          int width, int height, HWND parent = nullptr, HMENU menu = nullptr);

// Traces the messages of a window of another class (a control) as the logging class does, under the
// name given, before its own procedure handles them.
void trace_messages_of(HWND hwnd, const char* name);

// Removes and dispatches everything waiting, tracing each message taken.
void pump_messages();

LRESULT CALLBACK logging_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
