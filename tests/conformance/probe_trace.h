// What every conformance probe prints: one deterministic line per observation, handles by name.
//
// A probe is one source built twice, as a Windows console program (run under Wine) and against the
// layer on the headless screen; the two traces must agree line by line.
#pragma once
#include <string>

#include "platform/win32.h"

// Each probe defines this; the shared main runs it and ends the trace with "end".
void run_probe();

// One trace line, printf-style, prefixed by the depth of nested sends.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line the two systems are known to differ on, deliberately: the comparison skips it and reports
// the reason, which must say why the difference is kept.
void trace_excluded(const char* reason, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Runs part of a probe whose trace the two systems are known to differ on in length as well: its lines
// become one excluded line.
void trace_excluded_sequence(const char* reason, void (*run)());

// Handles are printed by the name given to them, so traces do not depend on handle values.
void name_handle(const void* handle, const std::string& name);
void forget_handle(const void* handle);
std::string handle_name(const void* handle);  // "0" for null, "?" for a handle never named

std::string rect_text(const RECT& r);
std::string rect_of(HWND hwnd);    // window rectangle, screen coordinates
std::string client_of(HWND hwnd);  // client rectangle
// The window's siblings in z-order, topmost first, those of the probe's own only (the desktop may hold
// others).
std::string z_order(HWND any_sibling);
// The desktop window is no window of ours; it is printed by that name.
std::string relative(HWND hwnd);
// GetParent, GetAncestor's three answers, GW_OWNER and GWLP_HWNDPARENT of the window, in one line.
void trace_relations(HWND hwnd);
// Focus, active and capture windows, by name.
std::string focus_state();
// Traces GetUpdateRect of the window (without erasing): whether it has one, and the rectangle.
void trace_update_rect(HWND hwnd);

// How deep in nested window-procedure calls the trace is; lines are indented by it.
extern int trace_depth;
