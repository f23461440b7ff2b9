// Events as the shell delivers them, and the program's handlers that receive them.
#pragma once
#include <cstdint>
#include <span>

struct event_record {
    uint32_t window_id = 0;
    uint32_t unit_id = 0;  // 0 (or the window's own unit) for events of the window itself
    int32_t event = 0;
    int argument_count = 0;  // 0 to 5
    int32_t arguments[5] = {};
    bool result_present = false;
    int32_t result = 0;
};

// Common events of every visual kind; 0 and above are a kind's own.
enum : int32_t {
    event_left_button_pressed = -1,
    event_left_button_released = -2,
    event_left_button_double_clicked = -3,
    event_right_button_pressed = -4,
    event_right_button_released = -5,
    event_mouse_moved = -6,
    event_got_focus = -7,
    event_lost_focus = -8,
    event_key_pressed = -9,
    event_key_released = -10,
    event_character_typed = -11,
    event_mouse_wheel_turned = -12,
};

// A window unit's own events that the loader raises, in this order, once the window and its controls exist.
enum : int32_t {
    window_event_created = 0,
    window_event_moved = 3,
    window_event_resized = 4,
};

struct handler_result {
    bool given = false;
    int32_t value = 0;
};
inline handler_result no_value() { return {}; }

using handler_routine = handler_result (*)(const event_record& record);

struct handler_entry {
    const char* name;
    handler_routine routine;
};

// Handlers by the names a window description binds.
using handler_table = std::span<const handler_entry>;
