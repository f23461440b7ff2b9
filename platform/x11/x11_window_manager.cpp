// The window manager's dealings with our windows. The frame must be known when the layer turns an outer
// rectangle into a client one, before the window is mapped, so a hidden window of the same kind asks the
// manager for it with _NET_REQUEST_FRAME_EXTENTS, which shows nothing. Without a manager nothing is asked.
#include "platform/x11/x11_window_manager.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/x11/x11_window_hints.h"

namespace {

constexpr int request_wait_ms = 100;  // managers that answer the request do so within milliseconds
constexpr int mapped_wait_ms = 500;
constexpr int poll_interval_ms = 2;

std::vector<uint32_t> read_list(const X11Connection& x, xcb_window_t owner, xcb_atom_t name, xcb_atom_t type,
                                uint32_t max_items) {
    std::vector<uint32_t> items;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(x.get(), xcb_get_property(x.get(), 0, owner, name, type, 0, max_items), nullptr);
    if (reply && reply->type == type && reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        items.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

bool manager_supports(const X11Connection& x, xcb_atom_t wanted) {
    std::vector<uint32_t> supported = read_list(x, x.root(), x.atoms()[AtomName::net_supported], XCB_ATOM_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

void sleep_ms(int ms) {
    timespec pause{0, long(ms) * 1000000L};
    nanosleep(&pause, nullptr);
}

// "remove: ID=..." with the value quoted as the startup-notification protocol quotes.
std::string remove_message(const char* id) {
    std::string message = "remove: ID=\"";
    for (const char* c = id; *c; ++c) {
        if (*c == '"' || *c == '\\') message += '\\';
        message += *c;
    }
    return message + "\"";
}

}  // namespace

bool window_manager_running(const X11Connection& x) {
    std::vector<uint32_t> check =
        read_list(x, x.root(), x.atoms()[AtomName::net_supporting_wm_check], XCB_ATOM_WINDOW, 1);
    return !check.empty() && check[0] != 0;
}

namespace {

// A window of the kind asked about, with every hint such a window gets, not mapped.
xcb_window_t make_probe(X11Connection& x, const SurfaceRequest& kind) {
    xcb_window_t probe = xcb_generate_id(x.get());
    uint32_t colormap = x.colormap();
    xcb_create_window(x.get(), uint8_t(x.format().depth), probe, x.root(), 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, x.visual(), XCB_CW_COLORMAP, &colormap);
    SurfaceRequest hidden = kind;
    hidden.client = RECT{0, 0, 100, 100};
    set_window_hints(x, probe, hidden, 0);
    return probe;
}

bool wait_for_extents(X11Connection& x, xcb_window_t probe, int timeout_ms, FrameExtents* frame) {
    x.flush();
    for (int waited = 0; waited < timeout_ms; waited += poll_interval_ms) {
        std::vector<uint32_t> v = read_list(x, probe, x.atoms()[AtomName::net_frame_extents], XCB_ATOM_CARDINAL, 4);
        if (v.size() == 4) {  // left, right, top, bottom
            *frame = FrameExtents{int(v[0]), int(v[2]), int(v[1]), int(v[3])};
            return true;
        }
        sleep_ms(poll_interval_ms);
    }
    return false;
}

}  // namespace

// A manager that does not answer _NET_REQUEST_FRAME_EXTENTS (fluxbox lists it and stays silent) says
// the frame only of a window it manages: the probe is then mapped for as long as that takes.
FrameExtents probe_frame_extents(X11Connection& x, const SurfaceRequest& kind) {
    FrameExtents frame;
    xcb_window_t probe = make_probe(x, kind);
    xcb_atom_t request = x.atoms()[AtomName::net_request_frame_extents];
    bool answered = false;
    if (manager_supports(x, request)) {
        send_to_root(x, probe, request, {0, 0, 0, 0, 0});
        answered = wait_for_extents(x, probe, request_wait_ms, &frame);
    }
    if (!answered) {
        xcb_map_window(x.get(), probe);
        wait_for_extents(x, probe, mapped_wait_ms, &frame);
    }
    xcb_destroy_window(x.get(), probe);
    x.flush();
    return frame;
}

void send_to_root(X11Connection& x, xcb_window_t window, xcb_atom_t type, const uint32_t (&data)[5]) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    std::memcpy(event.data.data32, data, sizeof data);
    xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
}

void tag_with_startup_id(X11Connection& x, xcb_window_t window) {
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    if (!id || !*id) return;
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, x.atoms()[AtomName::net_startup_id],
                        x.atoms()[AtomName::utf8_string], 8, uint32_t(std::strlen(id)), id);
}

// The message goes in pieces of 20 bytes, the first typed _NET_STARTUP_INFO_BEGIN, the rest
// _NET_STARTUP_INFO, and ends with a zero byte; it is sent from a window of our own, as the protocol asks.
void complete_startup_notification(X11Connection& x) {
    const char* id = std::getenv("DESKTOP_STARTUP_ID");
    if (!id || !*id) return;
    std::string message = remove_message(id);
    unsetenv("DESKTOP_STARTUP_ID");
    message.push_back('\0');
    xcb_window_t sender = xcb_generate_id(x.get());
    xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, sender, x.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    for (size_t at = 0; at < message.size(); at += 20) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = sender;
        event.type = x.atoms()[at == 0 ? AtomName::net_startup_info_begin : AtomName::net_startup_info];
        std::memcpy(event.data.data8, message.data() + at, std::min<size_t>(20, message.size() - at));
        xcb_send_event(x.get(), 0, x.root(), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
    }
    xcb_destroy_window(x.get(), sender);
    x.flush();
}
