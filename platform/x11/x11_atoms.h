// The atoms the X11 display names, interned together in one round trip when the connection opens.
#pragma once
#include <xcb/xcb.h>

#include <array>

enum class AtomName {
    utf8_string,
    wm_protocols,
    wm_delete_window,
    wm_state,
    wm_change_state,
    wm_client_machine,
    net_wm_ping,
    net_wm_pid,
    net_wm_name,
    net_wm_icon_name,
    net_wm_icon,
    net_wm_window_type,
    net_wm_window_type_normal,
    net_wm_window_type_dialog,
    net_wm_window_type_utility,
    net_wm_state,
    net_wm_state_skip_taskbar,
    net_active_window,
    net_supporting_wm_check,
    net_supported,
    net_frame_extents,
    net_request_frame_extents,
    net_startup_id,
    net_startup_info_begin,
    net_startup_info,
    motif_wm_hints,
    count,
};

class Atoms {
public:
    // Asks for every atom and waits for the answers; false when the server could not give them.
    bool intern(xcb_connection_t* connection);
    xcb_atom_t operator[](AtomName name) const { return atoms_[size_t(name)]; }

private:
    std::array<xcb_atom_t, size_t(AtomName::count)> atoms_{};
};
