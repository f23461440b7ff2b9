// The seam between the layer and what shows its windows: a real display (SDL2) or a headless screen.
// Backends see only top-level native surfaces and raw input; everything else stays in the layer.
#pragma once
#include <string>
#include <vector>

#include "platform/surface.h"
#include "platform/types.h"

struct FrameExtents {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct SurfaceRequest {
    std::string title_utf8;
    RECT client{};  // screen coordinates of the client area
    bool has_caption = false;
    bool minimize_box = false;
    bool maximize_box = false;
    bool resizable = false;
    bool tool_window = false;
    bool dialog = false;  // a dialog's frame (WS_EX_DLGMODALFRAME)
    uint32_t owner = 0;   // the native surface of the window that owns it, 0 for none
};

// A monochrome or colour cursor image in screen pixels; null means the standard arrow.
struct CursorImage {
    int width = 0, height = 0;
    POINT hotspot{0, 0};
    Surface colour;                 // pixels shown where the mask is clear
    std::vector<uint8_t> and_mask;  // 1 = transparent (screen shows through), one byte per pixel
    std::vector<uint8_t> xor_mask;  // monochrome cursors: 1 = inverted/white, one byte per pixel
    bool monochrome = true;
};

struct RawInput {
    enum class Kind {
        pointer_move,
        button_down,
        button_up,
        wheel,
        key_down,
        key_up,
        pointer_leave,
        close_request,
        expose,
        focus_in,
        focus_out,
        minimize,
        restore,
    };
    Kind kind = Kind::pointer_move;
    uint32_t surface = 0;  // the native surface it concerns, 0 for none
    POINT screen{0, 0};    // pointer position, screen coordinates
    bool placed = false;   // pointer moves: put there by the program, so a move even where the pointer is
    int button = 0;        // 0 left, 1 right, 2 middle
    int wheel_delta = 0;
    int virtual_key = 0;
    int scan_code = 0;      // keys: the hardware's scan code, 0 where the backend gives none
    bool extended = false;  // keys: an extended key (the right Ctrl and Alt among them)
    RECT rect{};            // expose: client coordinates of the surface
    DWORD time = 0;         // milliseconds
};

class Display {
public:
    virtual ~Display() = default;
    virtual SIZE screen_size() = 0;
    virtual DWORD now_ms() = 0;
    // The window manager's frame around a top-level window of this style.
    virtual FrameExtents frame_extents(DWORD /*style*/, DWORD /*ex_style*/) { return {}; }
    virtual uint32_t create_surface(const SurfaceRequest& request) = 0;  // 0 on failure
    virtual void destroy_surface(uint32_t /*surface*/) {}
    virtual void show_surface(uint32_t /*surface*/, bool /*visible*/, bool /*activate*/) {}
    virtual void move_surface(uint32_t /*surface*/, const RECT& /*client*/) {}
    virtual void set_title(uint32_t /*surface*/, const std::string& /*utf8*/) {}
    virtual void set_icon(uint32_t /*surface*/, const Surface* /*image*/) {}
    // The same icon in several sizes, for a display that can offer them all; the first is the big icon.
    virtual void set_icon_images(uint32_t surface, const std::vector<const Surface*>& images) {
        set_icon(surface, images.empty() ? nullptr : images.front());
    }
    virtual void minimize_surface(uint32_t /*surface*/) {}
    virtual void restore_surface(uint32_t /*surface*/) {}
    // Memory the backend shows the surface from, for the layer to compose its client area into, so that
    // presenting copies nothing; null when it has none to lend. The object lives as long as the surface,
    // and only the backend's own calls resize it or move its memory.
    virtual Surface* client_pixels(uint32_t /*surface*/) { return nullptr; }
    virtual void present(uint32_t surface, const Surface& pixels, const std::vector<RECT>& rects) = 0;
    virtual void set_cursor(const CursorImage* /*image*/) {}
    // The program moved the pointer (SetCursorPos, SendInput); the layer queues the move itself.
    virtual void move_pointer(POINT /*screen*/) {}
    // Blocks until raw input has been handed to the layer (post_raw_input) or a timeout in ms passes.
    virtual void wait_for_input(int timeout_ms) = 0;
    // The shell's "open" of an address; by default xdg-open, spawned and not waited for.
    virtual bool open_address(const std::string& address);
};

// Provided by the backend linked into the executable.
Display& display();

// The one way input enters the layer, from any backend.
void post_raw_input(const RawInput& input);
