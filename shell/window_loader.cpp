// Loading a window from the description: the window, its controls from the last back, parents,
// stacking, cursors, showing; events held back meanwhile.
#include <new>

#include "shell/shell.h"
#include "shell/shell_state.h"
#include "shell/shell_texts.h"
#include "shell/unit_kind.h"

namespace {

constexpr int32_t standard_hand_cursor = 32649;  // IDC_HAND, which the program draws itself
constexpr WORD program_hand_cursor_resource = 1032;

DWORD common_style_bits(const unit_description& unit) {
    DWORD style = 0;
    if (unit.flag(setting_disabled)) style |= WS_DISABLED;
    if (unit.tab_stop) style |= WS_TABSTOP;
    return style;
}

HCURSOR cursor_for(int32_t value) {
    if (value == 0) return nullptr;
    shell_state& s = shell();
    if (value == standard_hand_cursor) {
        // Loaded once; it stays loaded for the whole run.
        if (!s.hand_cursor)
            s.hand_cursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(program_hand_cursor_resource));
        return s.hand_cursor;
    }
    return LoadCursorA(nullptr, MAKEINTRESOURCEA(value));
}

HWND create_unit(const window_entry& entry, const unit_description& unit, HWND parent, int control_id) {
    unit_creation c{unit,
                    common_style_bits(unit),
                    parent,
                    control_id,
                    unit.number(setting_left),
                    unit.number(setting_top),
                    unit.number(setting_width),
                    unit.number(setting_height),
                    entry.id,
                    unit.id};
    return unit.kind->create(c);
}

loaded_window* find_loaded(const window_entry* entry) {
    for (loaded_window& w : shell().windows)
        if (w.entry == entry) return &w;
    return nullptr;
}

HWND unit_window(const loaded_window& lw, uint32_t unit_id) {
    for (const loaded_unit& u : lw.units)
        if (u.unit->id == unit_id) return u.hwnd;
    return nullptr;
}

// The window, then its controls from the last back, each under its parent and stacked, with its cursor;
// the visible controls shown without activating them. False when any window cannot be created.
bool create_window_and_controls(const window_entry& entry) {
    shell_state& s = shell();
    s.windows.push_back(loaded_window{&entry, {}});
    for (const unit_description& u : entry.units)
        s.windows.back().units.push_back(loaded_unit{entry.id, &u, nullptr, nullptr});

    HWND frame = create_unit(entry, entry.units[0], nullptr, 0);
    loaded_window* lw = find_loaded(&entry);
    if (!frame || !lw) return false;
    lw->units[0].hwnd = frame;

    int control_id = 100;
    for (size_t i = entry.units.size() - 1; i >= 1; --i, control_id += 10) {
        HWND control = create_unit(entry, entry.units[i], frame, control_id);
        if (!control || !(lw = find_loaded(&entry))) return false;
        lw->units[i].hwnd = control;
    }

    for (size_t i = 1; i < lw->units.size(); ++i) {
        uint32_t parent_id = lw->units[i].unit->parent;
        HWND parent = parent_id ? unit_window(*lw, parent_id) : frame;
        if (parent && GetParent(lw->units[i].hwnd) != parent) SetParent(lw->units[i].hwnd, parent);
    }

    // Each control goes directly below the nearest earlier one with the same parent: the first ends on top.
    for (size_t i = 1; i < lw->units.size(); ++i) {
        HWND after = HWND_TOP;
        for (size_t j = i - 1; j >= 1; --j) {
            if (lw->units[j].unit->parent == lw->units[i].unit->parent) {
                after = lw->units[j].hwnd;
                break;
            }
        }
        SetWindowPos(lw->units[i].hwnd, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }

    for (loaded_unit& u : lw->units) u.cursor = cursor_for(u.unit->number(setting_mouse_cursor));

    for (size_t i = lw->units.size() - 1; i >= 1; --i)
        ShowWindow(lw->units[i].hwnd, lw->units[i].unit->flag(setting_visible) ? SW_SHOWNA : SW_HIDE);
    return true;
}

bool load(const window_entry& entry) {
    shell_state& s = shell();
    process_waiting_messages();
    s.event_gate += 1;
    bool created = create_window_and_controls(entry);
    if (!created) return false;
    process_waiting_messages();
    s.event_gate -= 1;

    loaded_window* lw = find_loaded(&entry);
    if (!lw) return true;
    HWND frame = lw->units[0].hwnd;
    for (int32_t event : {window_event_created, window_event_moved, window_event_resized}) {
        raise_window_event(frame, event);
        if (!IsWindow(frame)) return true;
    }
    const unit_description& window_unit = entry.units[0];
    if (window_unit.flag(setting_visible)) window_unit.kind->show(frame);
    if (const loaded_unit* focused = find_unit_by_window(GetFocus()); focused && focused->window_id == entry.id) {
        event_record record;
        record.window_id = entry.id;
        record.unit_id = focused->unit->id;
        record.event = event_got_focus;
        raise_event(record);
    }
    return true;
}

}  // namespace

void load_window(uint32_t window_id) {
    shell_state& s = shell();
    const window_entry* entry = s.description ? s.description->find(window_id) : nullptr;
    bool loaded = false;
    // Memory that runs out while the window is made is that window failing to load, said in the box a
    // user sees, as any other failure to make it is.
    try {
        loaded = entry && load(*entry);
    } catch (const std::bad_alloc&) {
        loaded = false;
    }
    if (!loaded) fatal_error(text_start_window_failed);
}
