// A kind of unit: its setting list and how a unit of it is created (and, for windows, shown and
// offered messages before they are dispatched).
#pragma once
#include <cstddef>
#include <span>

#include "platform/win32.h"
#include "shell/window_description.h"

struct unit_creation {
    const unit_description& unit;
    DWORD style_bits;  // WS_DISABLED, WS_TABSTOP from the common flags
    HWND parent;       // controls: the window; windows: the owner, if any
    int control_id;
    int left, top, width, height;
    uint32_t window_id;
    uint32_t unit_id;
};

struct unit_kind {
    const char* name;
    const setting_type* settings;
    size_t setting_count;
    HWND (*create)(const unit_creation& creation);  // the unit's window, or null on failure
    void (*show)(HWND window);                      // window kinds only
    bool (*pre_translate)(HWND window, MSG& msg);   // window kinds only; true consumes the message
    bool visual;                                    // only visual kinds raise events
    // Work a unit's creation can find done: run while the display starts, on another thread than the
    // user interface's, so it makes no window, message or GDI object call. Optional.
    void (*prepare)(const window_entry& window, const unit_description& unit) = nullptr;
    bool is_window() const { return show != nullptr; }
};

// The kinds a program knows, found by the names its description uses.
using unit_kind_table = std::span<const unit_kind* const>;
