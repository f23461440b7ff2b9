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
#include "platform/first_frame_marker.h"
#include "platform/kernel/address_room.h"
#include "platform/kernel/process_exit.h"
#include "platform/sdl/sdl_window_title.h"
#include "platform/sdl_display_module.h"
#include "platform/x11_scale_settings.h"
#include "platform/win32.h"

namespace {

// A plain desktop program, not a game: software framebuffer (the accelerated default goes through
// OpenGL, which on a software renderer costs tens of milliseconds and megabytes at start), signals and
// the screensaver left as they are, compositing left on, and X11 wherever DISPLAY is set unless
// SDL_VIDEODRIVER says otherwise (SDL's own variable): windows can be placed there.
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
    // Wayland only where there is no X display to place windows on, and SDL's other systems (the console's
    // KMS) never: without either display the program's start fails as it always has.
    bool wayland = !std::getenv("DISPLAY") && std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "wayland" : "x11");
}

// Windows of one kind get the same frame from the window manager, and the same flags here.
// SDL's X11 windows ignore SDL_WINDOW_ALLOW_HIGHDPI: the scale there is the layer's (DisplayScale).
Uint32 window_flags(bool has_caption, bool resizable, bool tool_window) {
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!has_caption) flags |= SDL_WINDOW_BORDERLESS;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (tool_window) flags |= SDL_WINDOW_UTILITY | SDL_WINDOW_SKIP_TASKBAR;
    return flags;
}

// An environment variable set while SDL starts, then put back as it was: the processes the program
// starts (the browser) see the environment it was given.
class StartVariable {
public:
    // A null value leaves the variable alone; replace = false sets it only where it is unset.
    StartVariable(const char* name, const char* value, bool replace = true) : name_(name) {
        const char* before = std::getenv(name);
        had_ = before != nullptr;
        if (had_) before_ = before;
        if (value && (replace || !had_)) setenv(name, value, 1);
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

// Xlib's locale code and its reply handling end by a signal (or, in libxcb, wait for ever for a reply
// they could not keep) when memory runs out under them, and SDL's start runs both. They are started only
// with room for what the start takes when memory is short (SDL, Xlib and the locale take less then than
// when memory is plentiful) and for a message box's window afterwards, else the video fails at once and
// the fatal path writes to standard error; measured with the memory-limit test's sweep.
constexpr size_t video_start_room = mebibytes(4);
// What a window takes beside its pixels (SDL's and Xlib's records, the replies of its event loop).
constexpr size_t window_room = mebibytes(2);

// The program takes keys, never composed or input-method text, so two things SDL starts for text
// input are kept cheap. Xlib's own input method parses the locale's whole Compose table (the UTF-8 one
// has some 5,700 lines: about 10 ms and half a megabyte); it is given an empty one. SDL's IBus support
// connects to the session bus, and where there is none libdbus forks to start one (dbus-launch, 2 ms
// even when that is not installed, and a bus daemon left running when it is); with no bus address
// given, it is told there is none.
// Only Xlib is given the empty table: under Wayland, xkbcommon reads the file and complains of an empty one.
bool start_video() {
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    bool x11 = !driver || std::strcmp(driver, "x11") == 0;
    StartVariable compose("XCOMPOSEFILE", x11 ? "/dev/null" : nullptr);
    StartVariable session_bus("DBUS_SESSION_BUS_ADDRESS", "disabled:", false);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    // SDL draws a window surface itself only on X11; elsewhere a window has one only through a renderer's
    // texture, and a window that never gets a buffer never shows. Under Wayland the window's pixels are
    // a buffer of our own (wayland_buffer.h); the texture is what is left where none can be made.
    // That texture is the window's size in the compositor's units; on an output of scale 2 the window has
    // twice as many pixels (SDL_WINDOW_ALLOW_HIGHDPI), and each of the texture's is shown as a square of them.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    }
    return true;
}

// Below 15 bits a window surface is a palette, which SDL cannot convert the layer's pixels into: the
// window would stay black.
bool display_has_colours() {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || SDL_BITSPERPIXEL(mode.format) >= 15) return true;
    std::fputs("xiaomian: the display has a palette of colours; the program needs 15 bits per pixel or more\n", stderr);
    return false;
}

SdlDisplay& the_display() {
    static SdlDisplay sdl;
    return sdl;
}

void leave_session_at_exit(UINT) { the_display().leave_session(); }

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
// For the start-up benchmark only.
void mark_first_complete_frame(const RECT& whole, const std::vector<SDL_Rect>& changed) {
    std::vector<RECT> rects;
    for (const SDL_Rect& r : changed) rects.push_back(RECT{r.x, r.y, r.x + r.w, r.y + r.h});
    if (completes_first_frame(whole, rects)) say_first_complete_frame();
}
#endif

}  // namespace

bool SdlDisplay::video() {
    if (video_ == VideoState::untried) {
        set_hints();
        // Before SDL opens the display, so that memory running out while it starts ends as any other lack of
        // memory does.
        end_process_on_lost_connection();
        bool room = address_room_for(video_start_room);
        if (room) manager_check_.start();
        bool opened = room && start_video();
        if (!room)
            std::fputs("xiaomian: out of memory for the connection to the X display\n", stderr);
        else if (!opened)
            say_no_display();
        bool started = opened && display_has_colours();
        bool no_manager = manager_check_.found_none();
        if (started) {
            video_ = VideoState::ready;
            // Only the server SDL speaks to counts: SDL_VIDEODRIVER may have chosen another system.
            // Elsewhere (Wayland) there is no X window manager's frame to probe for.
            bool x11 = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
            if (no_manager || !x11) window_manager_ = false;
            // What the X desktop has set: its XSETTINGS and resources, asked while SDL started.
            if (x11) scale_ = x11_desktop_scale(manager_check_.scale_settings());
            wayland_ = std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
            cursors_.set_scale(scale_);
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
    POINT size = scale_.to_program(POINT{bounds.w, bounds.h});
    return SIZE{size.x, size.y};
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
        // The manager's frame is the device's; the program sees it in its own pixels.
        POINT near = scale_.to_program(POINT{f.left, f.top}), far = scale_.to_program(POINT{f.right, f.bottom});
        it = frames_by_flags_.emplace(flags, FrameExtents{near.x, near.y, far.x, far.y}).first;
    }
    return it->second;
}

// The client area on the device: as the layer gives it at 96 DPI, scaled otherwise.
SDL_Rect SdlDisplay::device_rect(const RECT& client) const {
    return SDL_Rect{scale_.to_device(int(client.left)), scale_.to_device(int(client.top)),
                    std::max(1, scale_.to_device(width_of(client))), std::max(1, scale_.to_device(height_of(client)))};
}

uint32_t SdlDisplay::create_surface(const SurfaceRequest& request) {
    if (!video()) return 0;
    // A window made without room for its pixels and its event loop would run out inside Xlib later.
    size_t pixel_bytes = size_t(width_of(request.client)) * size_t(height_of(request.client)) * 4;
    if (!address_room_for(pixel_bytes + window_room)) return 0;
    Uint32 flags = window_flags(request.has_caption, request.resizable, request.tool_window);
    // SDL places and sizes the client area, as the layer gives it.
    SDL_Rect at = device_rect(request.client);
    SDL_Window* window = SDL_CreateWindow(request.title_utf8.c_str(), at.x, at.y, at.w, at.h, flags);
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
    native->wayland.show_again();  // SDL takes a Wayland window's buffer away when it hides it
    if (activate) SDL_RaiseWindow(native->window);
}

void SdlDisplay::move_surface(uint32_t surface, const RECT& client) {
    NativeSurface* native = find(surface);
    if (!native) return;
    native->client = client;
    SDL_Rect at = device_rect(client);
    SDL_SetWindowPosition(native->window, at.x, at.y);
    SDL_SetWindowSize(native->window, at.w, at.h);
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
    // Icons follow the scale as the window does.
    Surface scaled;
    if (!scale_.identity()) {
        scaled = Surface(scale_.to_device(image->width), scale_.to_device(image->height));
        scale_.scale_pixels(*image, scaled, scaled.bounds());
        image = &scaled;
    }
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
    if (wayland_ && native.wayland.make_for(native.window)) {
        // At the output's scale of 1 the layer composes into the buffer itself; otherwise present scales.
        WaylandBuffer& b = native.wayland;
        native.lent = b.scale() == 1 ? Surface::borrowing(b.pixels(), b.width(), b.height(), b.words_per_row())
                                     : Surface(width_of(native.client), height_of(native.client), 0xFF000000u);
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(native.window);
    if (!scale_.identity()) {
        // The device's pixels are more than the program's: the layer draws into its own, present scales them.
        native.lent = Surface(width_of(native.client), height_of(native.client), 0xFF000000u);
        return;
    }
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
    if (native->wayland.pixels()) {
        present_wayland(*native, pixels, rects);
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(native->window);
    if (!target) return;
    std::vector<SDL_Rect> changed =
        scale_.identity() ? copy_into(target, pixels, rects) : scale_into(target, *native, pixels, rects);
    if (changed.empty()) return;
    SDL_UpdateWindowSurfaceRects(native->window, changed.data(), int(changed.size()));
#ifdef XIAOMIAN_FIRST_FRAME_MARKER
    mark_first_complete_frame(scale_.identity() ? pixels.bounds() : RECT{0, 0, target->w, target->h}, changed);
#endif
    apply_wanted_cursor();
}

std::vector<SDL_Rect> SdlDisplay::copy_into(SDL_Surface* target, const Surface& pixels,
                                            const std::vector<RECT>& rects) {
    bool in_place = pixels.borrowed() && pixels.row(0) == target->pixels;
    RECT bounds{0, 0, std::min(target->w, pixels.width), std::min(target->h, pixels.height)};
    std::vector<SDL_Rect> changed;
    changed.reserve(rects.size());
    if (!in_place && SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return changed;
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
    return changed;
}

// Under Wayland the buffer is shown with the changed rectangles, scaled first to the output's scale.
void SdlDisplay::present_wayland(NativeSurface& native, const Surface& pixels, const std::vector<RECT>& rects) {
    WaylandBuffer& buffer = native.wayland;
    DisplayScale scale(program_dpi * buffer.scale());
    Surface device = Surface::borrowing(buffer.pixels(), buffer.width(), buffer.height(), buffer.words_per_row());
    bool in_place = pixels.borrowed() && pixels.row(0) == buffer.pixels();
    std::vector<SDL_Rect> changed;
    for (const RECT& rect : rects) {
        RECT r = scale.device_pixels_of(rect_intersection(rect, pixels.bounds()), SIZE{device.width, device.height});
        if (rect_empty(r)) continue;
        if (!in_place) scale.scale_pixels(pixels, device, r);
        changed.push_back(SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    if (changed.empty()) return;
    buffer.show(changed);
#ifdef XIAOMIAN_FIRST_FRAME_MARKER
    mark_first_complete_frame(device.bounds(), changed);
#endif
    apply_wanted_cursor();
}

// Each changed rectangle's device pixels are made from the program's straight into the usual XRGB window
// surface; into pixels of the device's own otherwise, converted from there.
std::vector<SDL_Rect> SdlDisplay::scale_into(SDL_Surface* target, NativeSurface& native, const Surface& pixels,
                                             const std::vector<RECT>& rects) {
    std::vector<SDL_Rect> changed;
    bool direct = target->format->format == SDL_PIXELFORMAT_XRGB8888 && target->pitch % 4 == 0;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return changed;
    Surface window =
        direct ? Surface::borrowing(static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4)
               : Surface();
    if (!direct && (native.device.width != target->w || native.device.height != target->h))
        native.device = Surface(target->w, target->h);
    Surface& device = direct ? window : native.device;
    for (const RECT& rect : rects) {
        RECT r = scale_.device_pixels_of(rect_intersection(rect, pixels.bounds()), SIZE{target->w, target->h});
        if (rect_empty(r)) continue;
        scale_.scale_pixels(pixels, device, r);
        SDL_Rect area{r.left, r.top, r.right - r.left, r.bottom - r.top};
        changed.push_back(area);
        if (direct) continue;
        auto* to = static_cast<uint8_t*>(target->pixels) + size_t(r.top) * size_t(target->pitch) +
                   size_t(r.left) * target->format->BytesPerPixel;
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_XRGB8888, device.row(r.top) + r.left, device.width * 4,
                          target->format->format, to, target->pitch);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return changed;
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

Display* xiaomian_sdl_display() { return &the_display(); }
