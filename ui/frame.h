// The `window` unit kind: the program's main window frame.
#pragma once
#include "ui/unit_kinds.h"

// The frame's own notifications (events of the window unit); the loader raises three of them.
enum : int32_t {
    frame_event_created = window_event_created,
    frame_event_first_activated = 1,
    frame_event_activated = 2,
    frame_event_moved = window_event_moved,
    frame_event_resized = window_event_resized,
    frame_event_deactivated = 5,
    frame_event_shown = 6,
    frame_event_hidden = 7,
    frame_event_close_query = 8,
    frame_event_destroyed = 9,
};
