// The `window` unit kind: the program's main window frame.
#pragma once
#include "shell/unit_kind.h"

// The frame's own notifications (events of the window unit).
enum : int32_t {
    frame_event_created = 0,
    frame_event_first_activated = 1,
    frame_event_activated = 2,
    frame_event_moved = 3,
    frame_event_resized = 4,
    frame_event_deactivated = 5,
    frame_event_shown = 6,
    frame_event_hidden = 7,
    frame_event_close_query = 8,
    frame_event_destroyed = 9,
};

#include "ui/unit_kinds.h"
