// What the window manager does to our windows: the frame it puts around them, and where it puts them.
// Kept apart from the layer's headers: Xlib's names (Display, Window) would clash with the layer's.
#pragma once
#include <SDL.h>

#include <atomic>
#include <vector>

#include "platform/display_scale.h"
#include "platform/sdl/worker_thread.h"

struct ProbedFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool managed = true;  // false when no window manager runs: then no window of any kind gets a frame
};

struct xcb_connection_t;

// Whether a window manager runs, and the scale the desktop has set, asked of the X server that DISPLAY
// names on a connection and a thread of the check's own, while SDL starts: without a manager (plain Xvfb)
// no window need be made to find out.
class WindowManagerCheck {
public:
    void start();
    // Waits for the answer, a second at most: true only when the server said that none runs, false when
    // one does, when the server could not be asked or did not answer in time (then a probe finds out).
    bool found_none();
    // Waits for the answer as above: what the server says of the scale, all empty when it could not be asked
    // or did not answer in time.
    X11ScaleSources scale_settings();

private:
    static void* ask(void* check);
    bool answered();  // the one wait, a second at most, that both answers share

    WorkerThread thread_;
    xcb_connection_t* connection_ = nullptr;  // made by start, then the thread's own
    int screen_number_ = 0;
    bool waited_ = false;
    bool answered_ = false;
    // Written by a thread that may be let go unanswered; read only when it answered in time.
    std::atomic<bool> none_ = false;
    X11ScaleSources scale_;
};

// All zero when no window manager runs, when it gives no frame, or when it does not say in time.
// The frame around a window of this kind, learnt before any such window is shown.
ProbedFrame probe_frame(Uint32 window_flags);

// Asks that the window's position be taken as its client area's, as the layer gives it, rather than as
// its frame's (X's default north-west gravity): the frame then goes where the layer's outer rectangle is.
// Call before the window is first mapped.
void place_by_client_area(SDL_Window* window);

// Where the keyboard focus was before the program's first window, on that window's X connection.
struct FocusBefore {
    void* display = nullptr;   // Xlib's Display, which the layer's own Display would clash with
    unsigned long window = 0;  // a window, None or PointerRoot
};
// Call with the program's first window, before it is shown.
FocusBefore note_focus_before(SDL_Window* first_window);
// When the program ends without a window manager, the X server would leave the focus at None once the
// focused window goes (SDL focuses with RevertToNone): the next program on the display would get no
// keys. If the focus is on one of ours, it goes back where it was, or to PointerRoot.
void give_focus_back(const FocusBefore& before, const std::vector<SDL_Window*>& ours);

// From when SDL's video starts: a lost X connection writes one line and ends the process at once with
// this code, never running exit handlers on a dead connection.
constexpr int exit_code_display_lost = 1;
// Memory ran out for the connection: the code the program's fatal errors end with.
constexpr int exit_code_out_of_memory = 255;
void end_process_on_lost_connection();
