// The window manager's dealings with our windows.
//
// The frame: the layer turns an outer rectangle into a client one when a window is created, before it is
// mapped, so the frame must be known then. A hidden window of the same kind is made and the manager is
// asked for its frame with _NET_REQUEST_FRAME_EXTENTS, which shows nothing; a manager that does not take
// that request gets the hidden window mapped briefly and SDL asked after mapping. Without a manager
// (plain Xvfb) there is no frame and nothing is waited for: the server, asked while SDL starts, says so
// for every kind, and no probe is made.
//
// Without a manager nobody else looks after the keyboard focus, so the program gives it back when it
// ends; and a lost connection to the server ends the program at once, whatever it was doing.
#include "platform/sdl/sdl_window_manager.h"

#include "platform/x11_scale_settings.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr Uint32 answer_wait_ms = 500;
// A server on this machine answers within milliseconds; one that does not (or an xcb that lost a reply
// for want of memory) is not waited for.
constexpr int check_wait_ms = 1000;
constexpr Uint32 poll_interval_ms = 2;

struct X11Target {
    ::Display* display = nullptr;
    ::Window root = 0;
    ::Window window = 0;
};

// A property of 32-bit items, empty when it is missing or of another type; Xlib hands them back as longs.
std::vector<unsigned long> read_list(const X11Target& x, ::Window owner, const char* name, Atom type, long max_items) {
    Atom actual_type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(x.display, owner, XInternAtom(x.display, name, False), 0, max_items, False, type,
                           &actual_type, &format, &count, &after, &data) != Success)
        return items;
    if (data && actual_type == type && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

bool x11_target(SDL_Window* window, X11Target* x) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *x = X11Target{info.info.x11.display, DefaultRootWindow(info.info.x11.display), info.info.x11.window};
    return true;
}

bool window_manager_running(const X11Target& x) {
    std::vector<unsigned long> check = read_list(x, x.root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, 1);
    return !check.empty() && check[0] != 0;
}

bool manager_supports(const X11Target& x, const char* name) {
    Atom wanted = XInternAtom(x.display, name, False);
    std::vector<unsigned long> supported = read_list(x, x.root, "_NET_SUPPORTED", XA_ATOM, 1024);
    return std::find(supported.begin(), supported.end(), wanted) != supported.end();
}

bool read_extents(const X11Target& x, ProbedFrame* frame) {
    std::vector<unsigned long> v =
        read_list(x, x.window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4);  // left, right, top, bottom
    if (v.size() != 4) return false;
    *frame = ProbedFrame{int(v[0]), int(v[2]), int(v[1]), int(v[3])};
    return true;
}

bool requested_extents(const X11Target& x, ProbedFrame* frame) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = x.window;
    request.xclient.message_type = XInternAtom(x.display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(x.display, x.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(x.display);
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < answer_wait_ms; SDL_Delay(poll_interval_ms))
        if (read_extents(x, frame)) return true;
    return false;
}

void mapped_extents(SDL_Window* probe, ProbedFrame* frame) {
    SDL_ShowWindow(probe);
    for (Uint32 start = SDL_GetTicks(); SDL_GetTicks() - start < answer_wait_ms; SDL_Delay(poll_interval_ms)) {
        SDL_PumpEvents();  // SDL learns the frame from the property change it is told of
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(probe, &top, &left, &bottom, &right) == 0 && (top | left | bottom | right)) {
            *frame = ProbedFrame{left, top, right, bottom};
            return;
        }
    }
}

}  // namespace

// Connected here, on the user-interface thread, before SDL starts: connecting reads the environment
// (DISPLAY, XAUTHORITY, HOME), which SDL's start changes and puts back, and Xau's one static file name,
// which SDL's own connection fills in as it starts. The thread only asks over the connection it is given.
void WindowManagerCheck::start() {
    thread_.join();
    none_ = false;
    scale_ = {};
    waited_ = answered_ = false;
    connection_ = xcb_connect(nullptr, &screen_number_);
    if (!thread_.start(ask, this, 256 * 1024)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
    }
}

bool WindowManagerCheck::answered() {
    if (!waited_) answered_ = thread_.join_within(check_wait_ms);
    waited_ = true;
    return answered_;
}

bool WindowManagerCheck::found_none() { return answered() && none_; }

X11ScaleSources WindowManagerCheck::scale_settings() { return answered() ? scale_ : X11ScaleSources{}; }

namespace {

// A manager names its check window on the root; an atom that no client has made names nothing. True only
// when the server said so.
bool no_manager_named(xcb_connection_t* connection, xcb_window_t root) {
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr);
    bool none = atom && atom->atom == XCB_ATOM_NONE;
    if (atom && atom->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* property = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        if (property) {
            uint32_t window = 0;
            if (property->format == 32 && xcb_get_property_value_length(property) == 4)
                std::memcpy(&window, xcb_get_property_value(property), 4);
            none = window == 0;
            std::free(property);
        }
    }
    std::free(atom);
    return none;
}

}  // namespace

// With xcb, whose connections share nothing with Xlib's or SDL's: no error handler of the process is
// touched.
void* WindowManagerCheck::ask(void* check) {
    auto* self = static_cast<WindowManagerCheck*>(check);
    xcb_connection_t* connection = std::exchange(self->connection_, nullptr);
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < self->screen_number_ && screen.rem; ++i) xcb_screen_next(&screen);
    if (xcb_connection_has_error(connection) || !screen.rem) {
        xcb_disconnect(connection);
        return nullptr;
    }
    self->none_ = no_manager_named(connection, screen.data->root);
    self->scale_ = read_scale_settings(connection, screen.data->root, self->screen_number_, xcb_reply_wait);
    xcb_disconnect(connection);
    return nullptr;
}

ProbedFrame probe_frame(Uint32 window_flags) {
    ProbedFrame frame;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, window_flags | SDL_WINDOW_HIDDEN);
    if (!probe) return frame;
    X11Target x;
    if (x11_target(probe, &x)) {
        if (!window_manager_running(x))
            frame.managed = false;
        else if (!(manager_supports(x, "_NET_REQUEST_FRAME_EXTENTS") && requested_extents(x, &frame)))
            mapped_extents(probe, &frame);
    }
    SDL_DestroyWindow(probe);
    return frame;
}

void place_by_client_area(SDL_Window* window) {
    X11Target x;
    if (!x11_target(window, &x)) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    XGetWMNormalHints(x.display, x.window, hints, &supplied);  // SDL's own hints stay; it reads them back too
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(x.display, x.window, hints);
    XFree(hints);
}

FocusBefore note_focus_before(SDL_Window* first_window) {
    X11Target x;
    if (!x11_target(first_window, &x)) return {};
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(x.display, &focus, &revert);
    return FocusBefore{x.display, focus};
}

namespace {

int ignore_error(::Display*, XErrorEvent*) { return 0; }

// A window that may have gone meanwhile: asked with errors ignored, so a BadWindow says nothing.
bool still_viewable(::Display* display, ::Window window) {
    XSync(display, False);
    auto previous = XSetErrorHandler(ignore_error);
    XWindowAttributes attributes{};
    bool viewable = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
    XSync(display, False);
    XSetErrorHandler(previous);
    return viewable;
}

[[noreturn]] int lost_connection(::Display* display) {
    // xcb closes the connection itself when memory runs out for it: then the process is out of memory,
    // which ends as the program's fatal errors do.
    bool no_memory = xcb_connection_has_error(XGetXCBConnection(display)) == XCB_CONN_CLOSED_MEM_INSUFFICIENT;
    static const char lost[] = "xiaomian: the connection to the X display was lost\n";
    static const char memory[] = "xiaomian: out of memory for the connection to the X display\n";
    ssize_t written =
        no_memory ? write(STDERR_FILENO, memory, sizeof memory - 1) : write(STDERR_FILENO, lost, sizeof lost - 1);
    (void)written;  // nothing more can be done about a failed write here
    _exit(no_memory ? exit_code_out_of_memory : exit_code_display_lost);
}

}  // namespace

void give_focus_back(const FocusBefore& before, const std::vector<SDL_Window*>& ours) {
    auto* display = static_cast<::Display*>(before.display);
    if (!display || window_manager_running(X11Target{display, DefaultRootWindow(display), 0})) return;
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    bool on_ours = focus == None;  // where it went when our focused window went
    for (SDL_Window* window : ours) {
        X11Target w;
        if (x11_target(window, &w) && w.window == focus) on_ours = true;
    }
    if (!on_ours) return;  // someone else has it now
    ::Window back = before.window;
    if (back == None || (back != PointerRoot && !still_viewable(display, back))) back = PointerRoot;
    XSetInputFocus(display, back, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

void end_process_on_lost_connection() { XSetIOErrorHandler(lost_connection); }
