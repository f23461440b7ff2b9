// What a window tells the window manager about itself. A window without a maximise box offers no
// maximising, in its frame (decorations) and in what the manager may do to it (functions), and one
// without a sizing border keeps its size: the hints hold its minimum and maximum at it.
#include "platform/x11/x11_window_hints.h"

#include <unistd.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The layout of _MOTIF_WM_HINTS, which window managers still read for these two fields.
struct MotifHints {
    uint32_t flags, functions, decorations;
    int32_t input_mode;
    uint32_t status;
};
enum : uint32_t { motif_functions = 1, motif_decorations = 2 };
enum : uint32_t {
    function_resize = 2,
    function_move = 4,
    function_minimize = 8,
    function_maximize = 16,
    function_close = 32
};
enum : uint32_t {
    decoration_border = 2,
    decoration_resize = 4,
    decoration_title = 8,
    decoration_menu = 16,
    decoration_minimize = 32,
    decoration_maximize = 64,
};

MotifHints motif_hints(const SurfaceRequest& r) {
    MotifHints hints{motif_functions | motif_decorations, function_move | function_close, 0, 0, 0};
    if (r.minimize_box) hints.functions |= function_minimize;
    if (r.maximize_box) hints.functions |= function_maximize;
    if (r.resizable) hints.functions |= function_resize;
    if (!r.has_caption) return hints;
    hints.decorations = decoration_border | decoration_title | decoration_menu;
    if (r.minimize_box) hints.decorations |= decoration_minimize;
    if (r.maximize_box) hints.decorations |= decoration_maximize;
    if (r.resizable) hints.decorations |= decoration_resize;
    return hints;
}

void replace(const X11Connection& x, xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format,
             size_t count, const void* data) {
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, property, type, format, uint32_t(count), data);
}

xcb_atom_t window_type(const X11Connection& x, const SurfaceRequest& r) {
    if (r.tool_window) return x.atoms()[AtomName::net_wm_window_type_utility];
    return r.dialog ? x.atoms()[AtomName::net_wm_window_type_dialog] : x.atoms()[AtomName::net_wm_window_type_normal];
}

void set_identity(const X11Connection& x, xcb_window_t window) {
    static const char wm_class[] = "xiaomian\0xiaomian";  // instance and class
    xcb_icccm_set_wm_class(x.get(), window, sizeof wm_class, wm_class);
    uint32_t pid = uint32_t(getpid());
    replace(x, window, x.atoms()[AtomName::net_wm_pid], XCB_ATOM_CARDINAL, 32, 1, &pid);
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) == 0)
        replace(x, window, x.atoms()[AtomName::wm_client_machine], XCB_ATOM_STRING, 8, std::strlen(host), host);
}

void set_protocols(const X11Connection& x, xcb_window_t window) {
    xcb_atom_t protocols[] = {x.atoms()[AtomName::wm_delete_window], x.atoms()[AtomName::net_wm_ping]};
    xcb_icccm_set_wm_protocols(x.get(), window, x.atoms()[AtomName::wm_protocols], 2, protocols);
    xcb_icccm_wm_hints_t hints{};
    xcb_icccm_wm_hints_set_input(&hints, 1);
    xcb_icccm_wm_hints_set_normal(&hints);
    xcb_icccm_set_wm_hints(x.get(), window, &hints);
}

}  // namespace

void set_size_hints(const X11Connection& x, xcb_window_t window, const RECT& client, bool resizable) {
    xcb_size_hints_t hints{};
    int width = std::max(1, int(client.right - client.left)), height = std::max(1, int(client.bottom - client.top));
    // The layer placed the window: its position is the program's, not the manager's to choose, and it is
    // the client area's (static gravity), so the frame lands on the layer's outer rectangle.
    xcb_icccm_size_hints_set_position(&hints, 1, client.left, client.top);
    xcb_icccm_size_hints_set_size(&hints, 1, width, height);
    xcb_icccm_size_hints_set_win_gravity(&hints, XCB_GRAVITY_STATIC);
    if (!resizable) {
        xcb_icccm_size_hints_set_min_size(&hints, width, height);
        xcb_icccm_size_hints_set_max_size(&hints, width, height);
    }
    xcb_icccm_set_wm_normal_hints(x.get(), window, &hints);
}

void set_window_title(const X11Connection& x, xcb_window_t window, const std::string& utf8) {
    xcb_atom_t utf8_string = x.atoms()[AtomName::utf8_string];
    for (xcb_atom_t property : {xcb_atom_t(XCB_ATOM_WM_NAME), x.atoms()[AtomName::net_wm_name],
                                xcb_atom_t(XCB_ATOM_WM_ICON_NAME), x.atoms()[AtomName::net_wm_icon_name]})
        replace(x, window, property, utf8_string, 8, utf8.size(), utf8.data());
}

void set_window_hints(const X11Connection& x, xcb_window_t window, const SurfaceRequest& request, xcb_window_t owner) {
    set_size_hints(x, window, request.client, request.resizable);
    MotifHints motif = motif_hints(request);
    replace(x, window, x.atoms()[AtomName::motif_wm_hints], x.atoms()[AtomName::motif_wm_hints], 32, 5, &motif);
    xcb_atom_t type = window_type(x, request);
    replace(x, window, x.atoms()[AtomName::net_wm_window_type], XCB_ATOM_ATOM, 32, 1, &type);
    if (request.tool_window) {
        xcb_atom_t state = x.atoms()[AtomName::net_wm_state_skip_taskbar];
        replace(x, window, x.atoms()[AtomName::net_wm_state], XCB_ATOM_ATOM, 32, 1, &state);
    }
    if (owner) xcb_icccm_set_wm_transient_for(x.get(), window, owner);
    set_identity(x, window);
    set_protocols(x, window);
    set_window_title(x, window, request.title_utf8);
}
