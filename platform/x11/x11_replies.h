// The X11 display's waits for the server's replies, each bounded in time.
#pragma once
#include <xcb/xcb.h>

#ifdef __cplusplus
extern "C" {
#endif

// How long the server may take to answer one request before the display counts it as gone.
enum { x11_reply_wait_ms = 5000 };

// The reply to request `sequence` (sent, not yet waited for), to be freed with free; null when the server
// answered with an error (in *error when error is not null). Ends the process with one line when the
// connection fails meanwhile (a failed allocation inside xcb closes it and would leave xcb's own wait
// blocked for ever), when xcb lost the reply to a failed allocation, or when the server gives no answer
// within x11_reply_wait_ms.
void* x11_wait_for_reply(xcb_connection_t* connection, unsigned int sequence, xcb_generic_error_t** error);

// The error the server sent for a checked request without a reply (null when it was carried out), as
// xcb_request_check gives it, with the wait bounded as above.
xcb_generic_error_t* x11_request_check(xcb_connection_t* connection, xcb_void_cookie_t cookie);

#ifdef __cplusplus
}

// The typed reply to a cookie, as xcb's own *_reply functions give it, with the wait bounded.
template <class Reply, class Cookie>
Reply* x11_reply(xcb_connection_t* connection, Cookie cookie, xcb_generic_error_t** error = nullptr) {
    return static_cast<Reply*>(x11_wait_for_reply(connection, cookie.sequence, error));
}
#endif
