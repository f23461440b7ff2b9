// The X11 display: one X window per top-level surface, the server's events as raw input, on xcb.
#pragma once
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/display_scale.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_cursors.h"
#include "platform/x11/x11_framebuffer.h"

class X11Display : public Display {
public:
    X11Display() = default;
    ~X11Display() override;
    SIZE screen_size() override;
    DWORD now_ms() override;
    FrameExtents frame_extents(DWORD style, DWORD ex_style) override;
    uint32_t create_surface(const SurfaceRequest& request) override;
    void destroy_surface(uint32_t surface) override;
    void show_surface(uint32_t surface, bool visible, bool activate) override;
    void move_surface(uint32_t surface, const RECT& client) override;
    void set_title(uint32_t surface, const std::string& utf8) override;
    void set_icon(uint32_t surface, const Surface* image) override;
    void set_icon_images(uint32_t surface, const std::vector<const Surface*>& images) override;
    void minimize_surface(uint32_t surface) override;
    void restore_surface(uint32_t surface) override;
    Surface* client_pixels(uint32_t surface) override;
    void present(uint32_t surface, const Surface& pixels, const std::vector<RECT>& rects) override;
    void set_cursor(const CursorImage* image) override;
    void wait_for_input(int timeout_ms) override;

private:
    struct NativeSurface {
        xcb_window_t window = 0;
        RECT client{};  // where the layer placed the client area, in the program's screen coordinates
        bool resizable = false;
        bool mapped = false;
        bool focus_when_mapped = false;
        bool minimized = false;
        SIZE forced{0, 0};  // the last size imposed from outside that was asked back, the device's
        std::unique_ptr<X11Framebuffer> pixels;
    };

    bool connected();
    // The client area as the device has it: the layer's at 96 DPI, scaled otherwise.
    RECT device_rect(const RECT& client) const;
    // The changed rectangles of the program's pixels, clipped, as the device's pixels they change.
    std::vector<RECT> device_pixels_changed(const NativeSurface& native, const Surface& pixels,
                                            const std::vector<RECT>& rects) const;
    NativeSurface* find(uint32_t surface);
    NativeSurface* find_window(xcb_window_t window, uint32_t* surface);
    void activate(NativeSurface& native);
    void apply_wanted_cursor();
    // x11_input.cpp: one event into at most one raw input
    void translate(const xcb_generic_event_t& event);
    void translate_pointer(const xcb_generic_event_t& event);
    void translate_key(const xcb_key_press_event_t& event, bool down);
    void translate_client_message(const xcb_client_message_event_t& event);
    void translate_configure(const xcb_configure_notify_event_t& event);
    void translate_state(const xcb_property_notify_event_t& event);
    void translate_structure(const xcb_generic_event_t& event);
    void post(RawInput input, uint32_t surface);
    POINT screen_point(const NativeSurface& native, int x, int y) const;
    RECT client_rect_of(const RECT& device) const;
    bool pump_events();

    enum class State { untried, ready, failed };
    State state_ = State::untried;
    X11Connection x_;
    std::unique_ptr<X11Cursors> cursors_;
    xcb_key_symbols_t* keysyms_ = nullptr;
    xcb_gcontext_t gc_ = 0;
    DisplayScale scale_;  // the program's pixels on the device's
    bool shared_memory_ = false;
    bool window_manager_ = false;
    bool startup_answered_ = false;
    uint32_t next_surface_ = 1;
    std::map<uint32_t, NativeSurface> surfaces_;
    std::map<unsigned, FrameExtents> frames_;  // by kind of window
    POINT pointer_{0, 0};
    bool cursor_wanted_ = false;
    const CursorImage* wanted_cursor_ = nullptr;
    bool posted_ = false;
};
