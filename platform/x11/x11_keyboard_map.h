// The server's keyboard map as the X11 display reads it: the unshifted symbol of each key.
#pragma once
#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

class X11KeyboardMap {
public:
    // Reads the map with a bounded wait; ends the process with one line when memory runs out for it
    // (xcb itself drops a reply it cannot file, which would leave every key without a symbol).
    void read(xcb_connection_t* connection);
    // The symbol of a key with no modifier; 0 for a key the map does not name.
    uint32_t unshifted(xcb_keycode_t keycode) const;

private:
    xcb_keycode_t first_ = 0;
    std::vector<uint32_t> unshifted_;
};
