// A screen in memory: the display for tests, benchmarks and snapshots. Input is injected through the
// same path a real display's input takes; what a user would see is readable.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display.h"

class HeadlessDisplay : public Display {
public:
    struct NativeSurface {
        SurfaceRequest request;
        RECT client{};
        bool visible = false;
        bool minimized = false;
        Surface pixels;                     // what has been presented, as a real screen would hold it
        std::vector<uint32_t> lent_memory;  // set_lends_pixels: what the layer composes into
        Surface lent;
        const Surface* icon = nullptr;
        std::string title_utf8;
    };
    using Step = std::function<void()>;

    // Setup
    void set_screen_size(SIZE size) { screen_ = size; }
    void set_frame_extents(FrameExtents extents) { extents_ = extents; }
    void set_spawn_opens(bool spawn) { spawn_opens_ = spawn; }
    // Lends the layer memory to compose each new surface's client area into, as a real display lends its
    // window surface, with rows further apart than the client is wide.
    void set_lends_pixels(bool lend) { lends_pixels_ = lend; }
    // Steps run one at a time whenever the program waits for input; with none left, idle_exhausted runs.
    void add_step(Step step) { steps_.push_back(std::move(step)); }
    void set_idle_exhausted(std::function<void()> handler) { idle_exhausted_ = std::move(handler); }
    // Runs whenever the layer only polls for input (as while a window is being loaded).
    void set_poll_hook(std::function<void()> hook) { poll_hook_ = std::move(hook); }

    // Input, in screen coordinates, each event 10 ms after the previous one
    void move_to(int x, int y);
    void press(int button = 0);
    void release(int button = 0);
    void click(int x, int y, int button = 0);
    void wheel(int delta);
    void key_down(int vk);
    void key_up(int vk);
    void key(int vk);
    void leave();
    void request_close(uint32_t surface);
    void expose(uint32_t surface, const RECT& client_rect);
    void minimize(uint32_t surface);
    void restore(uint32_t surface);
    void advance(DWORD ms) { clock_ += ms; }

    // What the user sees
    Surface framebuffer() const;
    const std::vector<std::string>& opened_addresses() const { return opened_; }
    void forget_opened_addresses() { opened_.clear(); }
    const CursorImage* cursor() const { return cursor_; }
    bool cursor_is_arrow() const { return cursor_ == nullptr; }
    const std::map<uint32_t, NativeSurface>& surfaces() const { return surfaces_; }
    POINT pointer() const { return pointer_; }
    size_t present_count() const { return presents_; }
    size_t presented_pixels() const { return presented_pixels_; }

    // Display
    SIZE screen_size() override { return screen_; }
    DWORD now_ms() override { return clock_; }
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
    void set_cursor(const CursorImage* image) override { cursor_ = image; }
    void move_pointer(POINT screen) override { pointer_ = screen; }
    void wait_for_input(int timeout_ms) override;
    bool open_address(const std::string& address) override;

private:
    void send(RawInput input);
    void raise(uint32_t surface);

    SIZE screen_{1920, 1080};
    FrameExtents extents_{};
    DWORD clock_ = 1000;
    POINT pointer_{0, 0};
    uint32_t next_surface_ = 1;
    std::map<uint32_t, NativeSurface> surfaces_;
    std::vector<uint32_t> stacking_;  // topmost first
    std::vector<std::string> opened_;
    bool spawn_opens_ = false;
    bool lends_pixels_ = false;
    const CursorImage* cursor_ = nullptr;
    std::deque<Step> steps_;
    std::function<void()> idle_exhausted_;
    std::function<void()> poll_hook_;
    size_t presents_ = 0;
    size_t presented_pixels_ = 0;
};

HeadlessDisplay& headless();
