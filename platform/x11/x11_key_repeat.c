/* Keys held down repeat as presses alone (XKB's detectable auto-repeat), as Windows repeats WM_KEYDOWN.
   In C: xkb.h names a field "explicit", which C++ reserves. */
#include <stdlib.h>
#include <xcb/xkb.h>

void report_repeats_as_presses(xcb_connection_t* connection);

void report_repeats_as_presses(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!extension || !extension->present) return;
    xcb_xkb_use_extension_reply_t* use =
        xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0), NULL);
    int usable = use && use->supported;
    free(use);
    if (!usable) return;
    const uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_discard_reply(connection,
                      xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, detectable, detectable, 0, 0, 0)
                          .sequence);
}
