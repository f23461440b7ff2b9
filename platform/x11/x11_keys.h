// Keys of the X server as the layer's virtual keys and scan codes.
#pragma once
#include <xcb/xcb.h>

#include <cstdint>

// The virtual key of a key's unshifted symbol; 0 for a key the layer has no use for.
int virtual_key_for_keysym(uint32_t keysym);
// The PC scan code of a key: X keycodes are the kernel's key codes plus 8, and those agree with the PC's
// scan codes for the main block of keys; 0 beyond it.
int scan_code_for_keycode(xcb_keycode_t keycode);
// A key held down repeats as presses alone, as Windows repeats WM_KEYDOWN, rather than as the release
// and press X sends by default; where the server lacks XKB the pairs stay. In C (x11_key_repeat.c):
// xkb.h names a field "explicit", which C++ reserves.
extern "C" void report_repeats_as_presses(xcb_connection_t* connection);
