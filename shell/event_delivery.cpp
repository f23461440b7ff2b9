// Delivering events to the handlers the description binds, and the common events raised for the unit
// a message is addressed to.
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "shell/shell_texts.h"
#include "shell/unit_kind.h"

namespace {

int32_t key_state_now() {
    int32_t state = 0;
    if (GetKeyState(VK_CONTROL) < 0) state |= 1;
    if (GetKeyState(VK_SHIFT) < 0) state |= 2;
    if (GetKeyState(VK_MENU) < 0) state |= 4;
    return state;
}

const unit_description* find_unit(const window_entry& window, uint32_t unit_id) {
    if (unit_id == 0) return &window.units.front();
    for (const unit_description& u : window.units)
        if (u.id == unit_id) return &u;
    return nullptr;
}

// The common event a message raises and its arguments; false for messages that raise none.
bool common_event_for(const MSG& msg, event_record& record) {
    auto position = [&](int32_t event) {
        record.event = event;
        record.argument_count = 3;
        record.arguments[0] = int32_t(LOWORD(msg.lParam));
        record.arguments[1] = int32_t(HIWORD(msg.lParam));
        record.arguments[2] = key_state_now();
    };
    switch (msg.message) {
    case WM_LBUTTONDOWN: position(event_left_button_pressed); return true;
    case WM_LBUTTONUP: position(event_left_button_released); return true;
    case WM_LBUTTONDBLCLK: position(event_left_button_double_clicked); return true;
    case WM_RBUTTONDOWN: position(event_right_button_pressed); return true;
    case WM_RBUTTONUP: position(event_right_button_released); return true;
    case WM_MOUSEMOVE: position(event_mouse_moved); return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
        record.event =
            (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) ? event_key_pressed : event_key_released;
        record.argument_count = 2;
        record.arguments[0] = int32_t(msg.wParam);
        record.arguments[1] = key_state_now();
        return true;
    case WM_CHAR:
        record.event = event_character_typed;
        record.argument_count = 1;
        record.arguments[0] = int32_t(msg.wParam);
        return true;
    case WM_MOUSEWHEEL:
        record.event = event_mouse_wheel_turned;
        record.argument_count = 2;
        record.arguments[0] = int32_t(SHORT(HIWORD(msg.wParam))) / WHEEL_DELTA;  // toward zero
        record.arguments[1] = key_state_now();
        return true;
    default: return false;
    }
}

}  // namespace

bool raise_event(event_record& record) {
    shell_state& s = shell();
    if (s.event_gate > 0 || !s.description) return false;
    const window_entry* window = s.description->find(record.window_id);
    if (!window) fatal_error(text_event_window_missing);
    const unit_description* unit = find_unit(*window, record.unit_id);
    if (!unit) fatal_error(text_event_unit_missing);
    if (!unit->kind->visual) fatal_error(text_event_unit_invalid);
    for (const event_binding& binding : unit->bindings) {
        if (binding.event != record.event) continue;
        if (!binding.handler) return false;
        handler_result result = binding.handler(record);
        if (result.given) {
            record.result_present = true;
            record.result = result.value;
        }
        return true;
    }
    return false;
}

bool raise_common_events(MSG& msg) {
    const loaded_unit* unit = find_unit_by_window(msg.hwnd);
    if (!unit) return false;
    event_record record;
    record.window_id = unit->window_id;
    record.unit_id = unit->unit->id;
    if (!common_event_for(msg, record)) return false;
    bool handled = raise_event(record);
    if (!handled || !record.result_present) return false;
    if (record.event == event_character_typed) {
        // A non-zero value replaces the character; 0 swallows it.
        if (record.result == 0) return true;
        msg.wParam = WPARAM(record.result);
        return false;
    }
    return record.result == 0;
}

void raise_window_event(HWND window, int32_t event) {
    const loaded_unit* unit = find_unit_by_window(window);
    if (!unit) return;
    event_record record;
    record.window_id = unit->window_id;
    record.unit_id = unit->unit->id;
    record.event = event;
    raise_event(record);
}

void window_destroyed(HWND window) { forget_loaded_window(window); }
bool program_windows_remain() { return any_program_window_alive(); }
bool message_loop_entered() { return shell().loop_entered; }
