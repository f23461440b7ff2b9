// What the window manager does to our windows: the frame it puts around them, and where it puts them.
// Kept apart from the layer's headers: Xlib's names (Display, Window) would clash with the layer's.
#pragma once
#include <SDL.h>

struct ProbedFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool managed = true;  // false when no window manager runs: then no window of any kind gets a frame
};

// All zero when no window manager runs, when it gives no frame, or when it does not say in time.
// The frame around a window of this kind, learnt before any such window is shown.
ProbedFrame probe_frame(Uint32 window_flags);

// Asks that the window's position be taken as its client area's, as the layer gives it, rather than as
// its frame's (X's default north-west gravity): the frame then goes where the layer's outer rectangle is.
// Call before the window is first mapped.
void place_by_client_area(SDL_Window* window);
