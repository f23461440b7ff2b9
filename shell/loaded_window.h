// A window loaded from the description: each of its units with the window made for it.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/win32.h"
#include "shell/window_description.h"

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
