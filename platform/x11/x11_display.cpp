// The X11 display's surfaces: one X window per top-level surface, its properties set before it is first
// mapped, its pixels in a framebuffer the server reads.
#include "platform/x11/x11_display.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>

#include "platform/display_unavailable.h"
#include "platform/first_frame_marker.h"
#include "platform/layer_start.h"
#include "platform/win32.h"
#include "platform/x11_scale_settings.h"
#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_icon.h"
#include "platform/x11/x11_keys.h"
#include "platform/x11/x11_replies.h"
#include "platform/x11/x11_window_hints.h"
#include "platform/x11/x11_window_manager.h"

namespace {

constexpr uint32_t window_events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                   XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                   XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                                   XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_FOCUS_CHANGE |
                                   XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
constexpr uint32_t iconic_state = 3;

// The scale's replies waited for as every other reply of this display is: bounded, a lost one ending the
// process with its line.
void* bounded_reply_wait(xcb_connection_t* connection, unsigned int sequence) {
    return x11_wait_for_reply(connection, sequence, nullptr);
}

int width_of(const RECT& r) { return std::max(1, int(r.right - r.left)); }
int height_of(const RECT& r) { return std::max(1, int(r.bottom - r.top)); }

// What a window of this style asks of the manager, as the layer describes a new window's surface.
SurfaceRequest kind_of(DWORD style, DWORD ex_style) {
    SurfaceRequest kind;
    kind.has_caption = (style & WS_CAPTION) == WS_CAPTION;
    kind.minimize_box = (style & WS_MINIMIZEBOX) != 0;
    kind.maximize_box = (style & WS_MAXIMIZEBOX) != 0;
    kind.resizable = (style & WS_THICKFRAME) != 0;
    kind.tool_window = (ex_style & WS_EX_TOOLWINDOW) != 0;
    kind.dialog = (ex_style & WS_EX_DLGMODALFRAME) != 0;
    return kind;
}

unsigned kind_key(const SurfaceRequest& r) {
    return unsigned(r.has_caption) | unsigned(r.minimize_box) << 1 | unsigned(r.maximize_box) << 2 |
           unsigned(r.resizable) << 3 | unsigned(r.tool_window) << 4 | unsigned(r.dialog) << 5;
}

// Icons follow the scale as the window does: each size the layer gives, at the device's.
std::vector<Surface> at_device_size(const DisplayScale& scale, const std::vector<const Surface*>& images) {
    std::vector<Surface> scaled;
    scaled.reserve(images.size());
    for (const Surface* image : images) {
        if (!image || image->width <= 0 || image->height <= 0) continue;
        scaled.emplace_back(scale.to_device(image->width), scale.to_device(image->height));
        scale.scale_pixels(*image, scaled.back(), scaled.back().bounds());
    }
    return scaled;
}

#ifdef XIAOMIAN_FIRST_FRAME_MARKER
// For the start-up benchmark only: said once the server has drawn it, as the floors say it after XSync.
void mark_first_complete_frame(xcb_connection_t* x, const RECT& whole, const std::vector<RECT>& changed) {
    if (!completes_first_frame(whole, changed)) return;
    std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    say_first_complete_frame();
}
#endif

}  // namespace

X11Display::~X11Display() { surfaces_.clear(); }

bool X11Display::connected() {
    if (state_ != State::untried) return state_ == State::ready;
    state_ = State::failed;
    X11Connection::Opened opened = x_.open();
    if (opened == X11Connection::Opened::no_server) say_no_display();
    if (opened != X11Connection::Opened::ready) return false;
    xcb_connection_t* c = x_.get();
    shared_memory_ = server_shares_memory(x_);
    window_manager_ = window_manager_running(x_);
    keyboard_.read(c);
    report_repeats_as_presses(c);
    cursors_ = std::make_unique<X11Cursors>(x_);
    scale_ = x11_desktop_scale(read_scale_settings(c, x_.root(), x_.screen_number(), bounded_reply_wait));
    cursors_->set_scale(scale_);
    gc_ = xcb_generate_id(c);
    uint32_t no_exposures = 0;
    xcb_create_gc(c, gc_, x_.root(), XCB_GC_GRAPHICS_EXPOSURES, &no_exposures);
    end_if_connection_lost(c);
    state_ = State::ready;
    return true;
}

X11Display::NativeSurface* X11Display::find(uint32_t surface) {
    auto it = surfaces_.find(surface);
    return it == surfaces_.end() ? nullptr : &it->second;
}

X11Display::NativeSurface* X11Display::find_window(xcb_window_t window, uint32_t* surface) {
    for (auto& [id, native] : surfaces_)
        if (native.window == window) {
            *surface = id;
            return &native;
        }
    return nullptr;
}

// The program sees the screen in its own pixels.
SIZE X11Display::screen_size() {
    if (!connected()) return SIZE{0, 0};
    POINT size = scale_.to_program(POINT{x_.screen().width_in_pixels, x_.screen().height_in_pixels});
    return SIZE{size.x, size.y};
}

DWORD X11Display::now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return DWORD(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

FrameExtents X11Display::frame_extents(DWORD style, DWORD ex_style) {
    if ((style & WS_CAPTION) != WS_CAPTION || !connected() || !window_manager_) return {};
    SurfaceRequest kind = kind_of(style, ex_style);
    auto it = frames_.find(kind_key(kind));
    if (it == frames_.end()) {
        // The manager's frame is the device's; the program sees it in its own pixels.
        FrameExtents f = probe_frame_extents(x_, kind);
        POINT near = scale_.to_program(POINT{f.left, f.top}), far = scale_.to_program(POINT{f.right, f.bottom});
        it = frames_.emplace(kind_key(kind), FrameExtents{near.x, near.y, far.x, far.y}).first;
    }
    return it->second;
}

RECT X11Display::device_rect(const RECT& client) const {
    if (scale_.identity()) return client;
    POINT origin = scale_.to_device(POINT{client.left, client.top});
    return RECT{origin.x, origin.y, origin.x + scale_.to_device(width_of(client)),
                origin.y + scale_.to_device(height_of(client))};
}

uint32_t X11Display::create_surface(const SurfaceRequest& request) {
    if (!connected()) return 0;
    xcb_connection_t* c = x_.get();
    NativeSurface native;
    native.window = xcb_generate_id(c);
    native.client = request.client;
    native.resizable = request.resizable;
    // The window is the device's size, at the device's position.
    SurfaceRequest device = request;
    device.client = device_rect(request.client);
    // No background: what the server would clear an exposed area to is drawn by the layer anyway.
    uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_GRAVITY_NORTH_WEST, window_events, x_.colormap()};
    xcb_create_window(
        c, uint8_t(x_.format().depth), native.window, x_.root(), int16_t(device.client.left),
        int16_t(device.client.top), uint16_t(width_of(device.client)), uint16_t(height_of(device.client)), 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, x_.visual(),
        XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_EVENT_MASK | XCB_CW_COLORMAP, values);
    const NativeSurface* owner = find(request.owner);
    set_window_hints(x_, native.window, device, owner ? owner->window : 0);
    tag_with_startup_id(x_, native.window);
    native.pixels = std::make_unique<X11Framebuffer>(x_, shared_memory_);
    if (!native.pixels->resize(width_of(device.client), height_of(device.client))) {
        xcb_destroy_window(c, native.window);
        return 0;
    }
    uint32_t id = next_surface_++;
    surfaces_.emplace(id, std::move(native));
    return id;
}

void X11Display::destroy_surface(uint32_t surface) {
    NativeSurface* native = find(surface);
    if (!native) return;
    xcb_window_t window = native->window;
    surfaces_.erase(surface);
    xcb_destroy_window(x_.get(), window);
    x_.flush();
}

// A window manager gives the focus to the window it is asked to activate. Without one, the window takes
// it once it is viewable, so that the server gives it back to PointerRoot when the window goes, however
// the program ends.
void X11Display::activate(NativeSurface& native) {
    uint32_t raise = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(x_.get(), native.window, XCB_CONFIG_WINDOW_STACK_MODE, &raise);
    if (window_manager_)
        send_to_root(x_, native.window, x_.atoms()[AtomName::net_active_window], {1, XCB_CURRENT_TIME, 0, 0, 0});
    else if (native.mapped)
        xcb_set_input_focus(x_.get(), XCB_INPUT_FOCUS_POINTER_ROOT, native.window, XCB_CURRENT_TIME);
    else
        native.focus_when_mapped = true;
}

void X11Display::show_surface(uint32_t surface, bool visible, bool activate_it) {
    NativeSurface* native = find(surface);
    if (!native) return;
    if (visible) {
        xcb_map_window(x_.get(), native->window);
        if (activate_it) activate(*native);
    } else {
        xcb_unmap_window(x_.get(), native->window);
        // Withdrawn, as the conventions ask: the manager is told by an unmap sent to the root too.
        xcb_unmap_notify_event_t withdrawn{};
        withdrawn.response_type = XCB_UNMAP_NOTIFY;
        withdrawn.event = x_.root();
        withdrawn.window = native->window;
        xcb_send_event(x_.get(), 0, x_.root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&withdrawn));
    }
    x_.flush();
}

void X11Display::move_surface(uint32_t surface, const RECT& client) {
    NativeSurface* native = find(surface);
    if (!native) return;
    bool resized = width_of(client) != width_of(native->client) || height_of(client) != height_of(native->client);
    native->client = client;
    RECT device = device_rect(client);
    set_size_hints(x_, native->window, device, native->resizable);
    uint32_t values[] = {uint32_t(int32_t(device.left)), uint32_t(int32_t(device.top)), uint32_t(width_of(device)),
                         uint32_t(height_of(device))};
    xcb_configure_window(x_.get(), native->window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    x_.flush();
    if (!resized) return;
    // A new size is new memory, which holds nothing yet.
    if (!native->pixels->resize(width_of(device), height_of(device))) return;
    RawInput expose;
    expose.kind = RawInput::Kind::expose;
    expose.rect = RECT{0, 0, width_of(client), height_of(client)};
    post(expose, surface);
}

void X11Display::set_title(uint32_t surface, const std::string& utf8) {
    if (NativeSurface* native = find(surface)) {
        set_window_title(x_, native->window, utf8);
        x_.flush();
    }
}

void X11Display::set_icon(uint32_t surface, const Surface* image) {
    if (image) set_icon_images(surface, {image});
}

void X11Display::set_icon_images(uint32_t surface, const std::vector<const Surface*>& images) {
    NativeSurface* native = find(surface);
    if (!native || images.empty()) return;
    if (scale_.identity()) {
        set_window_icon(x_, native->window, images);
    } else {
        std::vector<Surface> scaled = at_device_size(scale_, images);
        std::vector<const Surface*> pointers;
        pointers.reserve(scaled.size());
        for (const Surface& image : scaled) pointers.push_back(&image);
        set_window_icon(x_, native->window, pointers);
    }
    x_.flush();
}

void X11Display::minimize_surface(uint32_t surface) {
    NativeSurface* native = find(surface);
    if (!native || native->minimized) return;
    send_to_root(x_, native->window, x_.atoms()[AtomName::wm_change_state], {iconic_state, 0, 0, 0, 0});
    x_.flush();
}

void X11Display::restore_surface(uint32_t surface) {
    NativeSurface* native = find(surface);
    if (!native || !native->minimized) return;
    xcb_map_window(x_.get(), native->window);
    activate(*native);
    x_.flush();
}

// At a scale the device's pixels are more than the program's: the layer draws into its own, and present
// scales them.
Surface* X11Display::client_pixels(uint32_t surface) {
    NativeSurface* native = find(surface);
    return native && scale_.identity() ? native->pixels->lendable() : nullptr;
}

std::vector<RECT> X11Display::device_pixels_changed(const NativeSurface& native, const Surface& pixels,
                                                    const std::vector<RECT>& rects) const {
    std::vector<RECT> changed;
    changed.reserve(rects.size());
    RECT device = device_rect(native.client);
    SIZE device_size{width_of(device), height_of(device)};
    RECT bounds{0, 0, std::min(int(device_size.cx), pixels.width), std::min(int(device_size.cy), pixels.height)};
    for (const RECT& rect : rects) {
        RECT r = scale_.identity() ? rect_intersection(rect, bounds)
                                   : scale_.device_pixels_of(rect_intersection(rect, pixels.bounds()), device_size);
        if (!rect_empty(r)) changed.push_back(r);
    }
    return changed;
}

// The one place pixels go to the server: each changed rectangle once, clipped to the window's memory, and
// at a scale made the device's first.
void X11Display::present(uint32_t surface, const Surface& pixels, const std::vector<RECT>& rects) {
    NativeSurface* native = find(surface);
    if (!native) return;
    std::vector<RECT> changed = device_pixels_changed(*native, pixels, rects);
    if (changed.empty()) return;
    if (scale_.identity())
        native->pixels->put(native->window, gc_, pixels, changed);
    else
        native->pixels->put_scaled(native->window, gc_, scale_, pixels, changed);
#ifdef XIAOMIAN_FIRST_FRAME_MARKER
    RECT device = device_rect(native->client);
    mark_first_complete_frame(
        x_.get(), scale_.identity() ? pixels.bounds() : RECT{0, 0, width_of(device), height_of(device)}, changed);
#endif
    apply_wanted_cursor();
}

// A cursor is made the first time it is shown (the arrow from the cursor theme's files), so a change
// waits until what was drawn has been presented or the program waits for input.
void X11Display::set_cursor(const CursorImage* image) {
    wanted_cursor_ = image;
    cursor_wanted_ = true;
}

void X11Display::apply_wanted_cursor() {
    if (!cursor_wanted_ || !connected()) return;
    cursor_wanted_ = false;
    xcb_cursor_t cursor = cursors_->cursor_for(wanted_cursor_);
    if (!cursor) return;
    for (const auto& [id, native] : surfaces_)
        xcb_change_window_attributes(x_.get(), native.window, XCB_CW_CURSOR, &cursor);
    x_.flush();
}
