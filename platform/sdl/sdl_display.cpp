// The real display: one SDL2 window per top-level surface, SDL's events as raw input.
#include "platform/sdl/sdl_display.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/display_unavailable.h"
#include "platform/kernel/process_exit.h"
#include "platform/gdi/region_data.h"
#include "platform/layer_start.h"
#include "platform/sdl/sdl_window_title.h"
#include "platform/win32.h"

Display& display() {
    static SdlDisplay d;
    return d;
}

namespace {

// A plain desktop program, not a game: software framebuffer (the accelerated default goes through
// OpenGL, which on a software renderer costs tens of milliseconds and megabytes at start), signals and
// the screensaver left as they are, compositing left on, and X11 unless SDL_VIDEODRIVER says otherwise
// (SDL's own variable): windows can be placed there.
void set_hints() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // While a button is held SDL captures the pointer (SDL_CaptureMouse), so moves and the release
    // outside the window arrive with their true positions; the layer's capture then routes them. The X
    // server's own grab alone delivers them too, but SDL then clamps them to the window's edge and says
    // the pointer left before the release.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

// Windows of one kind get the same frame from the window manager, and the same flags here.
Uint32 window_flags(bool has_caption, bool resizable, bool tool_window) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!has_caption) flags |= SDL_WINDOW_BORDERLESS;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (tool_window) flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
    return flags;
}

// An environment variable set while SDL starts, then put back as it was: the processes the program
// starts (the browser) see the environment it was given.
class StartVariable {
public:
    StartVariable(const char* name, const char* value, bool replace) : name_(name) {
        const char* before = std::getenv(name);
        had_ = before != nullptr;
        if (had_) before_ = before;
        if (replace || !had_) setenv(name, value, 1);
    }
    ~StartVariable() {
        if (had_)
            setenv(name_, before_.c_str(), 1);
        else
            unsetenv(name_);
    }
    StartVariable(const StartVariable&) = delete;
    StartVariable& operator=(const StartVariable&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string before_;
};

// The program takes keys, never composed or input-method text, so two things SDL starts for text
// input are kept cheap. Xlib's own input method parses the locale's whole Compose table (the UTF-8 one
// has some 5,700 lines: about 10 ms and half a megabyte); it is given an empty one. SDL's IBus support
// connects to the session bus, and where there is none libdbus forks to start one (dbus-launch, 2 ms
// even when that is not installed, and a bus daemon left running when it is); with no bus address
// given, it is told there is none.
bool start_video() {
    StartVariable compose("XCOMPOSEFILE", "/dev/null", true);
    StartVariable session_bus("DBUS_SESSION_BUS_ADDRESS", "disabled:", false);
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

// Below 15 bits a window surface is a palette, which SDL cannot convert the layer's pixels into: the
// window would stay black.
bool display_has_colours() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || SDL_BITSPERPIXEL(mode.format) >= 15) return true;
    std::fputs("xiaomian: the display has a palette of colours; the program needs 15 bits per pixel or more\n", stderr);
    return false;
}

void leave_session_at_exit(UINT) { static_cast<SdlDisplay&>(display()).leave_session(); }

int width_of(const RECT& r) { return std::max(1, int(r.right - r.left)); }
int height_of(const RECT& r) { return std::max(1, int(r.bottom - r.top)); }

// A new window surface's pages are made present by the kernel on a worker thread while the layer goes
// on making its windows, so that the first paint does not fault them in one by one (about 2 ms for the
// main window). The thread touches no pixel: the user-interface thread may draw meanwhile. Where the
// kernel cannot (before Linux 5.14), or no thread can be made (a tight memory limit), the first paint
// faults them in as before.
void* make_pages_present(void* range) {
    auto* pages = static_cast<PagePrefault*>(range);
    madvise(pages->first, pages->bytes, MADV_POPULATE_WRITE);
    return nullptr;
}

}  // namespace

void PagePrefault::start(void* memory, size_t bytes) {
    finish();
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    uintptr_t from = uintptr_t(memory) & ~(page - 1);
    first = reinterpret_cast<void*>(from);
    this->bytes = ((uintptr_t(memory) + bytes + page - 1) & ~(page - 1)) - from;
    thread.start(make_pages_present, this, 64 * 1024);  // it calls one function
}

namespace {

#ifdef XIAOMIAN_FIRST_FRAME_MARKER
// For the start-up benchmark only: says, once, when a present first covers a whole client area.
void mark_first_complete_frame(const Surface& pixels, const std::vector<SDL_Rect>& changed) {
    static bool marked = false;
    if (marked) return;
    RegionData covered;
    for (const SDL_Rect& r : changed) covered = covered.united(RegionData(RECT{r.x, r.y, r.x + r.w, r.y + r.h}));
    if (!(covered == RegionData(pixels.bounds()))) return;
    marked = true;
    std::fputs("xiaomian: first complete frame\n", stderr);
    std::fflush(stderr);
}
#endif

}  // namespace

bool SdlDisplay::video() {
    if (video_ == VideoState::untried) {
        set_hints();
        // Before SDL opens the display, so that memory running out while it starts ends as any other lack of
        // memory does.
        end_process_on_lost_connection();
        manager_check_.start();
        bool opened = start_video();
        if (!opened) say_no_display();
        bool started = opened && display_has_colours();
        bool no_manager = manager_check_.found_none();
        if (started) {
            video_ = VideoState::ready;
            // Only the server SDL speaks to counts: SDL_VIDEODRIVER may have chosen another system.
            if (no_manager && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) window_manager_ = false;
        } else {
            video_ = VideoState::failed;
        }
    }
    return video_ == VideoState::ready;
}

SdlDisplay::NativeSurface* SdlDisplay::find(uint32_t surface) {
    auto it = surfaces_.find(surface);
    return it == surfaces_.end() ? nullptr : &it->second;
}

SIZE SdlDisplay::screen_size() {
    SDL_Rect bounds{};
    if (!video() || SDL_GetDisplayBounds(0, &bounds) != 0) return SIZE{0, 0};
    return SIZE{bounds.w, bounds.h};
}

DWORD SdlDisplay::now_ms() { return SDL_GetTicks(); }

FrameExtents SdlDisplay::frame_extents(DWORD style, DWORD ex_style) {
    if ((style & WS_CAPTION) != WS_CAPTION || !video()) return {};
    Uint32 flags = window_flags(true, (style & WS_THICKFRAME) != 0, (ex_style & WS_EX_TOOLWINDOW) != 0);
    if (!window_manager_) return {};
    auto it = frames_by_flags_.find(flags);
    if (it == frames_by_flags_.end()) {
        ProbedFrame f = probe_frame(flags);
        // Without a manager no kind gets a frame: one probe answers for them all.
        if (!f.managed) window_manager_ = false;
        it = frames_by_flags_.emplace(flags, FrameExtents{f.left, f.top, f.right, f.bottom}).first;
    }
    return it->second;
}

uint32_t SdlDisplay::create_surface(const SurfaceRequest& request) {
    if (!video()) return 0;
    Uint32 flags = window_flags(request.has_caption, request.resizable, request.tool_window);
    // SDL places and sizes the client area, as the layer gives it.
    SDL_Window* window = SDL_CreateWindow(request.title_utf8.c_str(), request.client.left, request.client.top,
                                          width_of(request.client), height_of(request.client), flags);
    if (!window) return 0;
    set_window_title(window, request.title_utf8);
    place_by_client_area(window);
    if (!focus_noted_) {
        focus_noted_ = true;
        focus_before_ = note_focus_before(window);
        add_process_exit_hook(leave_session_at_exit);
    }
    uint32_t id = next_surface_++;
    NativeSurface& native = surfaces_[id];
    native.window = window;
    native.client = request.client;
    surface_by_window_id_.emplace(SDL_GetWindowID(window), id);
    return id;
}

void SdlDisplay::destroy_surface(uint32_t surface) {
    NativeSurface* native = find(surface);
    if (!native) return;
    surface_by_window_id_.erase(SDL_GetWindowID(native->window));
    native->prefault.finish();
    SDL_DestroyWindow(native->window);
    surfaces_.erase(surface);
}

void SdlDisplay::show_surface(uint32_t surface, bool visible, bool activate) {
    NativeSurface* native = find(surface);
    if (!native) return;
    if (!visible) {
        SDL_HideWindow(native->window);
        return;
    }
    SDL_ShowWindow(native->window);
    if (activate) SDL_RaiseWindow(native->window);
}

void SdlDisplay::move_surface(uint32_t surface, const RECT& client) {
    NativeSurface* native = find(surface);
    if (!native) return;
    native->client = client;
    SDL_SetWindowPosition(native->window, client.left, client.top);
    SDL_SetWindowSize(native->window, width_of(client), height_of(client));
    // A new size is a new window surface; SDL frees the old one when it makes it.
    if (native->lending) lend_window_surface(*native);
}

void SdlDisplay::set_title(uint32_t surface, const std::string& utf8) {
    if (NativeSurface* native = find(surface)) set_window_title(native->window, utf8);
}

void SdlDisplay::set_icon(uint32_t surface, const Surface* image) {
    NativeSurface* native = find(surface);
    // SDL cannot take an icon away again; a window keeps its last one.
    if (!native || !image || image->width <= 0 || image->height <= 0) return;
    // SDL copies the pixels; the surface only borrows them for the call.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image->pixels.data()), image->width, image->height, 32,
                                           image->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(native->window, icon);
    SDL_FreeSurface(icon);
}

// The window manager may have done it already, and a window that is not minimised has nothing to restore.
void SdlDisplay::minimize_surface(uint32_t surface) {
    NativeSurface* native = find(surface);
    if (native && !(SDL_GetWindowFlags(native->window) & SDL_WINDOW_MINIMIZED)) SDL_MinimizeWindow(native->window);
}

void SdlDisplay::restore_surface(uint32_t surface) {
    NativeSurface* native = find(surface);
    if (native && (SDL_GetWindowFlags(native->window) & SDL_WINDOW_MINIMIZED)) SDL_RestoreWindow(native->window);
}

// The layer composes straight into SDL's window surface where it can: a window's pixels are opaque,
// their top byte meaningless, so they are the words of the usual XRGB surface as they stand. SDL makes a
// new window surface after a size change (move_surface, translate_window_event), and frees the old one
// as it does, so the lent surface is renewed then; elsewhere nothing here asks SDL for it again.
void SdlDisplay::lend_window_surface(NativeSurface& native) {
    native.lending = true;
    native.prefault.finish();
    SDL_Surface* target = SDL_GetWindowSurface(native.window);
    if (target && target->format->format == SDL_PIXELFORMAT_XRGB8888 && !SDL_MUSTLOCK(target) &&
        target->pitch % 4 == 0) {
        native.lent =
            Surface::borrowing(static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4);
        native.prefault.start(target->pixels, size_t(target->pitch) * size_t(target->h));
        return;
    }
    // Some other layout: the layer's pixels live here instead, and present copies them over.
    int w = 0, h = 0;
    SDL_GetWindowSize(native.window, &w, &h);
    native.lent = Surface(w, h, 0xFF000000u);
}

Surface* SdlDisplay::client_pixels(uint32_t surface) {
    NativeSurface* native = find(surface);
    if (!native) return nullptr;
    if (!native->lending) lend_window_surface(*native);
    return &native->lent;
}

// Only the changed rectangles are sent to the server, and copied first unless they were drawn in place.
void SdlDisplay::present(uint32_t surface, const Surface& pixels, const std::vector<RECT>& rects) {
    NativeSurface* native = find(surface);
    if (!native) return;
    SDL_Surface* target = SDL_GetWindowSurface(native->window);
    if (!target) return;
    bool in_place = pixels.borrowed() && pixels.row(0) == target->pixels;
    RECT bounds{0, 0, std::min(target->w, pixels.width), std::min(target->h, pixels.height)};
    std::vector<SDL_Rect> changed;
    changed.reserve(rects.size());
    if (!in_place && SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    for (const RECT& rect : rects) {
        RECT r = rect_intersection(rect, bounds);
        if (rect_empty(r)) continue;
        SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
        changed.push_back(area);
        if (in_place) continue;
        const uint32_t* from = pixels.row(r.top) + r.left;
        auto* to = static_cast<uint8_t*>(target->pixels) + size_t(r.top) * size_t(target->pitch) +
                   size_t(r.left) * target->format->BytesPerPixel;
        // Given as XRGB, a plain copy into the usual XRGB window surface (ten times cheaper than a
        // conversion from ARGB).
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_XRGB8888, from, pixels.words_per_row() * 4,
                          target->format->format, to, target->pitch);
    }
    if (!in_place && SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (changed.empty()) return;
    SDL_UpdateWindowSurfaceRects(native->window, changed.data(), int(changed.size()));
#ifdef XIAOMIAN_FIRST_FRAME_MARKER
    mark_first_complete_frame(pixels, changed);
#endif
    apply_wanted_cursor();
}

// A cursor is made the first time it is shown, the arrow from the cursor theme's files (about 1 ms), so
// a change waits until what was drawn has been presented or the program waits for input: the start's
// first frame does not wait for the cursor. Images live the whole run (sdl_cursors.h).
void SdlDisplay::set_cursor(const CursorImage* image) {
    wanted_cursor_ = image;
    cursor_wanted_ = true;
}

void SdlDisplay::apply_wanted_cursor() {
    if (!cursor_wanted_ || !video()) return;
    cursor_wanted_ = false;
    if (SDL_Cursor* cursor = cursors_.cursor_for(wanted_cursor_)) SDL_SetCursor(cursor);
}

// Every pending event is converted; an idle program sleeps in SDL_WaitEvent, on the X connection.
void SdlDisplay::wait_for_input(int timeout_ms) {
    if (!video()) {
        // Nothing can ever arrive: sleep as asked, forever for no timeout.
        if (timeout_ms > 0) SDL_Delay(Uint32(timeout_ms));
        if (timeout_ms < 0) pause();
        return;
    }
    if (timeout_ms != 0) apply_wanted_cursor();
    SDL_Event event;
    int got = timeout_ms < 0    ? SDL_WaitEvent(&event)
              : timeout_ms == 0 ? SDL_PollEvent(&event)
                                : SDL_WaitEventTimeout(&event, timeout_ms);
    while (got) {
        translate(event);
        got = SDL_PollEvent(&event);
    }
}

void SdlDisplay::leave_session() {
    std::vector<SDL_Window*> ours;
    for (const auto& [id, native] : surfaces_) ours.push_back(native.window);
    give_focus_back(focus_before_, ours);
}
