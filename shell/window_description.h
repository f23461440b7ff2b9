// The window description: windows, their units with settings, and event bindings, as read at start-up.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/event_record.h"

enum class setting_type : uint8_t {
    integer = 1,
    boolean = 2,
    choice = 3,
    colour = 4,
    cursor = 5,
    text = 16,
    picture = 17,
    font = 18,
    sound = 19,
    icon = 20,
};

inline bool is_numeric(setting_type t) { return uint8_t(t) < 16; }

// Byte settings are views into the block the description was read from, which outlives it: the
// pictures (most of the block) are not copied.
struct setting_value {
    setting_type type = setting_type::integer;
    int32_t number = 0;      // numeric kinds
    std::string_view bytes;  // texts (GBK), pictures, font records, sounds, icons
};

struct event_binding {
    int32_t event = 0;
    std::string handler_name;
    handler_routine handler = nullptr;  // none when the name names no handler
};

struct unit_kind;

// Positions of the common settings every kind's list begins with.
enum common_setting : size_t {
    setting_left,
    setting_top,
    setting_width,
    setting_height,
    setting_tag,
    setting_visible,
    setting_disabled,
    setting_mouse_cursor,
    common_setting_count,
};

struct unit_description {
    uint32_t id = 0;
    const unit_kind* kind = nullptr;
    std::string name;
    bool tab_stop = false;
    uint32_t focus_order = 0;
    uint32_t parent = 0;
    std::vector<event_binding> bindings;
    std::vector<setting_value> settings;

    int32_t number(size_t index) const { return settings[index].number; }
    bool flag(size_t index) const { return settings[index].number != 0; }
    std::string_view bytes(size_t index) const { return settings[index].bytes; }
};

struct window_entry {
    uint32_t id = 0;
    std::string name;
    std::vector<unit_description> units;  // the window's own unit first
};

struct window_description {
    std::vector<window_entry> windows;
    const window_entry* find(uint32_t window_id) const;
};
