// The real display: one SDL2 window per top-level surface, SDL's events as raw input.
#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/display_scale.h"
#include "platform/sdl/sdl_cursors.h"
#include "platform/sdl/sdl_window_manager.h"
#include "platform/sdl/wayland_buffer.h"
#include "platform/sdl/worker_thread.h"

// A worker thread having the kernel make a range's pages present; joined when finished with or destroyed.
struct PagePrefault {
    void start(void* memory, size_t bytes);
    void finish() { thread.join(); }

    WorkerThread thread;
    void* first = nullptr;
    size_t bytes = 0;
};

class SdlDisplay : public Display {
public:
    SIZE screen_size() override;
    DWORD now_ms() override;
    FrameExtents frame_extents(DWORD style, DWORD ex_style) override;
    uint32_t create_surface(const SurfaceRequest& request) override;
    void destroy_surface(uint32_t surface) override;
    void show_surface(uint32_t surface, bool visible, bool activate) override;
    void move_surface(uint32_t surface, const RECT& client) override;
    void set_title(uint32_t surface, const std::string& utf8) override;
    void set_icon(uint32_t surface, const Surface* image) override;
    void minimize_surface(uint32_t surface) override;
    void restore_surface(uint32_t surface) override;
    Surface* client_pixels(uint32_t surface) override;
    void present(uint32_t surface, const Surface& pixels, const std::vector<RECT>& rects) override;
    void set_cursor(const CursorImage* image) override;
    void wait_for_input(int timeout_ms) override;
    // When the process ends: what it leaves behind on the X server.
    void leave_session();

private:
    struct NativeSurface {
        SDL_Window* window = nullptr;
        RECT client{};  // where the layer placed the client area, in screen coordinates
        bool minimized = false;
        bool lending = false;   // the layer composes into `lent`
        Surface lent;           // SDL's window surface, borrowed; the layer's own pixels where it cannot be
        Surface device;         // scaled: the device's pixels, where the window surface is not 32-bit XRGB
        WaylandBuffer wayland;  // under Wayland: the window's pixels, instead of SDL's window surface
        PagePrefault prefault;  // making the lent surface's pages present
    };

    bool video();
    NativeSurface* find(uint32_t surface);
    void lend_window_surface(NativeSurface& native);
    SDL_Rect device_rect(const RECT& client) const;
    // present: the changed rectangles put into the window surface as they are, or scaled to the device
    std::vector<SDL_Rect> copy_into(SDL_Surface* target, const Surface& pixels, const std::vector<RECT>& rects);
    std::vector<SDL_Rect> scale_into(SDL_Surface* target, NativeSurface& native, const Surface& pixels,
                                     const std::vector<RECT>& rects);
    void present_wayland(NativeSurface& native, const Surface& pixels, const std::vector<RECT>& rects);
    void apply_wanted_cursor();
    // sdl_input.cpp: one SDL event into at most one raw input
    void translate(const SDL_Event& event);
    void translate_window_event(const SDL_WindowEvent& event);
    void post_pointer(RawInput::Kind kind, Uint32 window_id, int x, int y, int button, Uint32 time);

    enum class VideoState { untried, ready, failed };
    VideoState video_ = VideoState::untried;
    uint32_t next_surface_ = 1;
    std::map<uint32_t, NativeSurface> surfaces_;
    std::unordered_map<Uint32, uint32_t> surface_by_window_id_;
    std::map<Uint32, FrameExtents> frames_by_flags_;
    WindowManagerCheck manager_check_;
    bool window_manager_ = true;  // until the check or a probe finds none
    DisplayScale scale_;          // the program's pixels on the device's, on X11
    bool wayland_ = false;        // SDL speaks to a Wayland compositor
    POINT pointer_{0, 0};         // last pointer position reported, screen coordinates
    SdlCursors cursors_;
    bool cursor_wanted_ = false;
    const CursorImage* wanted_cursor_ = nullptr;
    FocusBefore focus_before_;
    bool focus_noted_ = false;
};
