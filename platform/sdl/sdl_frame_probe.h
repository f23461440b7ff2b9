// The window manager's frame around a window of some kind, learnt before any such window is shown.
// Kept apart from the layer's headers: Xlib's names (Display, Window) would clash with the layer's.
#pragma once
#include <SDL.h>

struct ProbedFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// All zero when no window manager runs, when it gives no frame, or when it does not say in time.
ProbedFrame probe_frame(Uint32 window_flags);
