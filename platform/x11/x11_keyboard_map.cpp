// The X11 display's keyboard map: the first symbol of each keycode, from the server's own map.
#include "platform/x11/x11_keyboard_map.h"

#include <cstdlib>
#include <new>

#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_replies.h"

void X11KeyboardMap::read(xcb_connection_t* connection) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    first_ = setup->min_keycode;
    auto* reply = x11_reply<xcb_get_keyboard_mapping_reply_t>(
        connection, xcb_get_keyboard_mapping(connection, first_, uint8_t(setup->max_keycode - first_ + 1)));
    if (!reply) return;  // the server refused: no key has a symbol, as on a server without a map
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply);
    int count = xcb_get_keyboard_mapping_keysyms_length(reply);
    int per_key = reply->keysyms_per_keycode;
    try {
        unshifted_.clear();
        for (int i = 0; per_key > 0 && i + per_key <= count; i += per_key) unshifted_.push_back(symbols[i]);
    } catch (const std::bad_alloc&) {
        std::free(reply);
        end_out_of_memory();
    }
    std::free(reply);
}

uint32_t X11KeyboardMap::unshifted(xcb_keycode_t keycode) const {
    size_t index = size_t(keycode - first_);
    return keycode >= first_ && index < unshifted_.size() ? unshifted_[index] : 0;
}
