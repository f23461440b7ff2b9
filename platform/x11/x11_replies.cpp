// The X11 display's bounded waits: xcb is asked without blocking, and the socket is polled with a deadline.
#include "platform/x11/x11_replies.h"

#include <poll.h>
#include <xcb/xcbext.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/x11/x11_errors.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void end_unanswered() {
    const char line[] = "xiaomian: the X display did not answer\n";
    ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
    (void)written;  // nothing more can be done about a failed write here
    _exit(x11_exit_display_lost);
}

}  // namespace

extern "C" void* x11_wait_for_reply(xcb_connection_t* connection, unsigned int sequence, xcb_generic_error_t** error) {
    xcb_generic_error_t* refused = nullptr;
    xcb_flush(connection);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(x11_reply_wait_ms);
    for (;;) {
        void* reply = nullptr;
        // Also answers, with nothing, once the connection has failed: that is told apart below.
        if (xcb_poll_for_reply(connection, sequence, &reply, &refused) != 0) {
            if (!reply && !refused) end_if_connection_lost(connection);
            // Neither reply nor error on a sound connection: xcb dropped the reply when it could not
            // allocate room to file it.
            if (!reply && !refused) end_out_of_memory();
            if (error)
                *error = refused;
            else
                std::free(refused);
            return reply;
        }
        end_if_connection_lost(connection);
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) end_unanswered();
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&socket, 1, int(left));
    }
}

// Once a later request's reply is in, the checked request has been carried out or refused.
extern "C" xcb_generic_error_t* x11_request_check(xcb_connection_t* connection, xcb_void_cookie_t cookie) {
    std::free(x11_wait_for_reply(connection, xcb_get_input_focus(connection).sequence, nullptr));
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    xcb_poll_for_reply(connection, cookie.sequence, &reply, &error);
    std::free(reply);
    return error;
}
