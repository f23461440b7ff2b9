// The X11 display's faults: one line of our own on standard error and an exit code, nothing else. The
// line is written with write(2) from fixed text, which needs no memory and no converter.
#include "platform/x11/x11_errors.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

void write_line(const char* text) {
    ssize_t written = write(STDERR_FILENO, text, std::strlen(text));
    (void)written;  // nothing more can be done about a failed write here
}

// The core protocol's error names, by code.
const char* error_name(uint8_t code) {
    static const char* const names[] = {"",          "BadRequest", "BadValue",         "BadWindow", "BadPixmap",
                                        "BadAtom",   "BadCursor",  "BadFont",          "BadMatch",  "BadDrawable",
                                        "BadAccess", "BadAlloc",   "BadColor",         "BadGC",     "BadIDChoice",
                                        "BadName",   "BadLength",  "BadImplementation"};
    return code < sizeof names / sizeof names[0] && code > 0 ? names[code] : "an extension's error";
}

}  // namespace

void end_if_connection_lost(xcb_connection_t* connection) {
    int error = xcb_connection_has_error(connection);
    if (error == 0) return;
    // xcb closes the connection itself when memory runs out for it: then the process is out of memory,
    // which ends as the program's fatal errors do.
    if (error == XCB_CONN_CLOSED_MEM_INSUFFICIENT) {
        write_line("xiaomian: out of memory for the connection to the X display\n");
        _exit(x11_exit_out_of_memory);
    }
    write_line("xiaomian: the connection to the X display was lost\n");
    _exit(x11_exit_display_lost);
}

void end_on_protocol_error(const xcb_generic_error_t& error) {
    char line[160];
    std::snprintf(line, sizeof line, "xiaomian: the X display refused a request: %s (error %u, request %u.%u)\n",
                  error_name(error.error_code), unsigned(error.error_code), unsigned(error.major_code),
                  unsigned(error.minor_code));
    write_line(line);
    _exit(x11_exit_display_lost);
}

void end_on_window_destroyed() {
    write_line("xiaomian: another client destroyed the program's window\n");
    _exit(x11_exit_display_lost);
}
