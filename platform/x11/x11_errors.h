// How the X11 display ends when the server goes or refuses a request it did not expect to be refused.
#pragma once
#include <xcb/xcb.h>

// A lost connection writes one line and ends the process at once with this code, never running exit
// handlers on a dead connection.
constexpr int x11_exit_display_lost = 1;
// Memory ran out for the connection: the code the program's fatal errors end with.
constexpr int x11_exit_out_of_memory = 255;

// Ends the process when the connection, once open, has failed; returns when it is sound.
void end_if_connection_lost(xcb_connection_t* connection);
// An error the server sent for a request whose failure nothing here expects (another client destroyed
// our window, the server ran out of memory): one line of our own, exit 1.
[[noreturn]] void end_on_protocol_error(const xcb_generic_error_t& error);
// Another client destroyed one of our windows: one line saying so, exit 1.
[[noreturn]] void end_on_window_destroyed();
