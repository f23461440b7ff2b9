// The scale an X desktop has set: Xft.dpi in the root's resource database (xrdb, most desktops) and the
// XSETTINGS manager's Xft/DPI and Gdk/WindowScalingFactor (GNOME, Xfce, Cinnamon, MATE).
#include "platform/x11_scale_settings.h"

#include <xcb/xcbext.h>

#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t most_words = 1u << 16;  // 256 KiB: more than any resource database or settings list

xcb_intern_atom_cookie_t ask_atom(xcb_connection_t* connection, const std::string& name) {
    return xcb_intern_atom(connection, 1, uint16_t(name.size()), name.c_str());
}

xcb_atom_t atom_of(xcb_connection_t* connection, X11ReplyWait wait, xcb_intern_atom_cookie_t cookie) {
    auto* reply = static_cast<xcb_intern_atom_reply_t*>(wait(connection, cookie.sequence));
    xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// A property's bytes, when it has 8-bit items; empty otherwise.
std::string property_bytes(xcb_connection_t* connection, X11ReplyWait wait, xcb_get_property_cookie_t cookie) {
    auto* reply = static_cast<xcb_get_property_reply_t*>(wait(connection, cookie.sequence));
    std::string bytes;
    if (reply && reply->format == 8)
        bytes.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                     size_t(xcb_get_property_value_length(reply)));
    std::free(reply);
    return bytes;
}

}  // namespace

void* xcb_reply_wait(xcb_connection_t* connection, unsigned int sequence) {
    return xcb_wait_for_reply(connection, sequence, nullptr);
}

X11ScaleSources read_scale_settings(xcb_connection_t* connection, xcb_window_t root, int screen_number,
                                    X11ReplyWait wait) {
    X11ScaleSources sources;
    // Every first request at once: the resource database, and the names XSETTINGS goes by.
    xcb_get_property_cookie_t resources =
        xcb_get_property(connection, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, most_words);
    xcb_intern_atom_cookie_t selection = ask_atom(connection, "_XSETTINGS_S" + std::to_string(screen_number));
    xcb_intern_atom_cookie_t settings = ask_atom(connection, "_XSETTINGS_SETTINGS");
    sources.resources_dpi = xft_dpi_from_resources(property_bytes(connection, wait, resources));
    xcb_atom_t selection_atom = atom_of(connection, wait, selection);
    xcb_atom_t settings_atom = atom_of(connection, wait, settings);
    // An atom no client has made names no manager.
    if (selection_atom == XCB_ATOM_NONE || settings_atom == XCB_ATOM_NONE) return sources;
    auto* owner = static_cast<xcb_get_selection_owner_reply_t*>(
        wait(connection, xcb_get_selection_owner(connection, selection_atom).sequence));
    xcb_window_t manager = owner ? owner->owner : xcb_window_t(XCB_WINDOW_NONE);
    std::free(owner);
    if (manager == XCB_WINDOW_NONE) return sources;
    std::string bytes = property_bytes(
        connection, wait, xcb_get_property(connection, 0, manager, settings_atom, settings_atom, 0, most_words));
    sources.xsettings = xsettings_scale(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return sources;
}

DisplayScale x11_desktop_scale(X11ScaleSources sources) {
    sources.gdk_scale = gdk_scale_from(std::getenv("GDK_SCALE"));
    return DisplayScale(desktop_dpi(sources));
}
