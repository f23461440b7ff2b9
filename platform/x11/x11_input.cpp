// The server's events as the layer's raw input: pointer positions on the screen, keys as virtual keys,
// what the window manager does to a window, and the errors the server sends. Double clicks, capture and
// routing are the layer's business.
#include <poll.h>

#include <cstdlib>
#include <cstring>

#include "platform/x11/x11_display.h"
#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_keys.h"
#include "platform/x11/x11_window_manager.h"

namespace {

constexpr int wheel_delta = 120;  // one notch, as Windows counts it
constexpr uint8_t set_input_focus_request = 42;
constexpr uint32_t normal_state = 1, iconic_state = 3;
constexpr uint16_t any_button = XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3;

int button_index(xcb_button_t button) {
    switch (button) {
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    default: return -1;
    }
}

// Focus given to a window that was unmapped meanwhile is refused; the next activation gives it again.
bool expected(const xcb_generic_error_t& error) {
    return error.major_code == set_input_focus_request && error.error_code == XCB_MATCH;
}

}  // namespace

// The one place a window's coordinates become the screen's. Positions are taken from the client origin
// the layer placed, not the one the window manager may since have chosen: the layer hit-tests against
// its own rectangles, and no raw input tells it of moves. At a scale the window's positions are the
// device's, and each falls in one of the program's pixels.
POINT X11Display::screen_point(const NativeSurface& native, int x, int y) const {
    POINT in_client = scale_.identity() ? POINT{x, y} : scale_.to_program(POINT{x, y});
    return POINT{native.client.left + in_client.x, native.client.top + in_client.y};
}

// The program's pixels that a rectangle of the device's pixels shows.
RECT X11Display::client_rect_of(const RECT& device) const {
    if (scale_.identity()) return device;
    POINT near = scale_.to_program(POINT{device.left, device.top});
    POINT far = scale_.to_program(POINT{device.right - 1, device.bottom - 1});
    return RECT{near.x, near.y, far.x + 1, far.y + 1};
}

void X11Display::post(RawInput input, uint32_t surface) {
    input.surface = surface;
    input.time = now_ms();
    post_raw_input(input);
    posted_ = true;
}

void X11Display::translate_pointer(const xcb_generic_event_t& event) {
    // Motion, press and release share their layout up to the fields read here.
    const auto& e = reinterpret_cast<const xcb_button_press_event_t&>(event);
    uint32_t surface = 0;
    const NativeSurface* native = find_window(e.event, &surface);
    if (!native) return;
    pointer_ = screen_point(*native, e.event_x, e.event_y);
    RawInput input;
    input.screen = pointer_;
    uint8_t type = event.response_type & 0x7F;
    if (type == XCB_MOTION_NOTIFY) {
        input.kind = RawInput::Kind::pointer_move;
    } else if (type == XCB_BUTTON_PRESS && (e.detail == 4 || e.detail == 5)) {
        input.kind = RawInput::Kind::wheel;
        input.wheel_delta = e.detail == 4 ? wheel_delta : -wheel_delta;
    } else {
        input.button = button_index(e.detail);
        if (input.button < 0) return;
        input.kind = type == XCB_BUTTON_PRESS ? RawInput::Kind::button_down : RawInput::Kind::button_up;
    }
    post(input, surface);
}

void X11Display::translate_key(const xcb_key_press_event_t& event, bool down) {
    uint32_t surface = 0;
    find_window(event.event, &surface);
    RawInput input;
    input.virtual_key = virtual_key_for_keysym(xcb_key_symbols_get_keysym(keysyms_, event.detail, 0));
    if (input.virtual_key == 0) return;
    input.scan_code = scan_code_for_keycode(event.detail);
    input.kind = down ? RawInput::Kind::key_down : RawInput::Kind::key_up;
    post(input, surface);
}

void X11Display::translate_client_message(const xcb_client_message_event_t& event) {
    uint32_t surface = 0;
    if (!find_window(event.window, &surface) || event.type != x_.atoms()[AtomName::wm_protocols]) return;
    if (event.data.data32[0] == x_.atoms()[AtomName::wm_delete_window]) {
        RawInput input;
        input.kind = RawInput::Kind::close_request;
        post(input, surface);
    } else if (event.data.data32[0] == x_.atoms()[AtomName::net_wm_ping]) {
        // The manager asks whether we still answer: the same message back, to the root.
        xcb_client_message_event_t pong = event;
        pong.response_type = XCB_CLIENT_MESSAGE;
        pong.window = x_.root();
        xcb_send_event(x_.get(), 0, x_.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&pong));
        x_.flush();
    }
}

// A size imposed against the hints (by another client, or a manager that ignores them) is asked back
// once; a manager that insists on the same size again is left to it rather than fought.
void X11Display::translate_configure(const xcb_configure_notify_event_t& event) {
    uint32_t surface = 0;
    NativeSurface* native = find_window(event.window, &surface);
    if (!native || native->resizable) return;
    SIZE now{event.width, event.height};
    RECT device = device_rect(native->client);
    SIZE own{device.right - device.left, device.bottom - device.top};
    if ((now.cx == own.cx && now.cy == own.cy) || (now.cx == native->forced.cx && now.cy == native->forced.cy)) return;
    native->forced = now;
    uint32_t size[] = {uint32_t(own.cx), uint32_t(own.cy)};
    xcb_configure_window(x_.get(), native->window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    x_.flush();
}

// The manager minimises and restores a window through WM_STATE.
void X11Display::translate_state(const xcb_property_notify_event_t& event) {
    uint32_t surface = 0;
    NativeSurface* native = find_window(event.window, &surface);
    if (!native || event.atom != x_.atoms()[AtomName::wm_state]) return;
    xcb_atom_t wm_state = x_.atoms()[AtomName::wm_state];
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        x_.get(), xcb_get_property(x_.get(), 0, native->window, wm_state, wm_state, 0, 1), nullptr);
    uint32_t state = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        std::memcpy(&state, xcb_get_property_value(reply), 4);
    std::free(reply);
    RawInput input;
    if (state == iconic_state && !native->minimized) {
        native->minimized = true;
        input.kind = RawInput::Kind::minimize;
    } else if (state == normal_state && native->minimized) {
        native->minimized = false;
        input.kind = RawInput::Kind::restore;
    } else {
        return;
    }
    post(input, surface);
}

// Maps, unmaps and the destruction of a window by someone else.
void X11Display::translate_structure(const xcb_generic_event_t& event) {
    uint8_t type = event.response_type & 0x7F;
    const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);  // window at the same place in all
    uint32_t surface = 0;
    NativeSurface* native = find_window(map.window, &surface);
    if (!native) return;
    if (type == XCB_DESTROY_NOTIFY) end_on_window_destroyed();
    native->mapped = type == XCB_MAP_NOTIFY;
    if (!native->mapped) return;
    if (native->focus_when_mapped) {
        native->focus_when_mapped = false;
        activate(*native);
    }
    if (!startup_answered_) {
        startup_answered_ = true;
        complete_startup_notification(x_);
    }
}

void X11Display::translate(const xcb_generic_event_t& event) {
    uint32_t surface = 0;
    switch (event.response_type & 0x7F) {
    case 0: {
        // A request on a window someone else destroyed may be refused before its DestroyNotify is read.
        const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
        bool gone = error.error_code == XCB_WINDOW || error.error_code == XCB_DRAWABLE;
        if (gone && find_window(error.resource_id, &surface)) end_on_window_destroyed();
        if (!expected(error)) end_on_protocol_error(error);
        break;
    }
    case XCB_MOTION_NOTIFY:
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: translate_pointer(event); break;
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE:
        translate_key(reinterpret_cast<const xcb_key_press_event_t&>(event),
                      (event.response_type & 0x7F) == XCB_KEY_PRESS);
        break;
    case XCB_EXPOSE: {
        const auto& e = reinterpret_cast<const xcb_expose_event_t&>(event);
        if (!find_window(e.window, &surface)) break;
        RawInput input;
        input.kind = RawInput::Kind::expose;
        input.rect = client_rect_of(RECT{e.x, e.y, e.x + e.width, e.y + e.height});
        post(input, surface);
        break;
    }
    case XCB_LEAVE_NOTIFY: {
        // While a button is held the window keeps the pointer (the server's own grab): no leave then.
        const auto& e = reinterpret_cast<const xcb_leave_notify_event_t&>(event);
        if (e.mode != XCB_NOTIFY_MODE_NORMAL || e.detail == XCB_NOTIFY_DETAIL_INFERIOR || (e.state & any_button)) break;
        if (!find_window(e.event, &surface)) break;
        RawInput input;
        input.kind = RawInput::Kind::pointer_leave;
        post(input, surface);
        break;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        const auto& e = reinterpret_cast<const xcb_focus_in_event_t&>(event);
        bool grab = e.mode == XCB_NOTIFY_MODE_GRAB || e.mode == XCB_NOTIFY_MODE_UNGRAB;
        if (grab || e.detail == XCB_NOTIFY_DETAIL_POINTER || e.detail == XCB_NOTIFY_DETAIL_INFERIOR) break;
        if (!find_window(e.event, &surface)) break;
        RawInput input;
        input.kind =
            (event.response_type & 0x7F) == XCB_FOCUS_IN ? RawInput::Kind::focus_in : RawInput::Kind::focus_out;
        post(input, surface);
        break;
    }
    case XCB_CLIENT_MESSAGE:
        translate_client_message(reinterpret_cast<const xcb_client_message_event_t&>(event));
        break;
    case XCB_CONFIGURE_NOTIFY: translate_configure(reinterpret_cast<const xcb_configure_notify_event_t&>(event)); break;
    case XCB_PROPERTY_NOTIFY: translate_state(reinterpret_cast<const xcb_property_notify_event_t&>(event)); break;
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY: translate_structure(event); break;
    default: break;
    }
}

// Every event already read or waiting on the socket; false when none was.
bool X11Display::pump_events() {
    bool any = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_.get())) {
        any = true;
        translate(*event);
        std::free(event);
    }
    end_if_connection_lost(x_.get());
    return any;
}

// An idle program sleeps in poll on the connection's socket.
void X11Display::wait_for_input(int timeout_ms) {
    if (!connected()) {
        // Nothing can ever arrive: sleep as asked, forever for no timeout.
        poll(nullptr, 0, timeout_ms);
        return;
    }
    if (timeout_ms != 0) apply_wanted_cursor();
    posted_ = false;
    x_.flush();
    pump_events();
    DWORD deadline = now_ms() + DWORD(timeout_ms > 0 ? timeout_ms : 0);
    while (!posted_ && timeout_ms != 0) {
        int left = timeout_ms < 0 ? -1 : int(deadline - now_ms());
        if (timeout_ms > 0 && left <= 0) break;
        pollfd socket{xcb_get_file_descriptor(x_.get()), POLLIN, 0};
        if (poll(&socket, 1, left) == 0) break;
        pump_events();
    }
}
