// SDL's events as the layer's raw input: pointer positions on the screen, keys as virtual keys, and what
// the window manager does to a window. Double clicks, capture and routing are the layer's business.
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_keys.h"

namespace {

constexpr int wheel_delta = 120;  // one notch, as Windows counts it

int button_index(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

}  // namespace

// Positions are taken from the client origin the layer placed, not the one the window manager may
// since have chosen: the layer hit-tests against its own rectangles, and no raw input tells it of moves.
void SdlDisplay::post_pointer(RawInput::Kind kind, Uint32 window_id, int x, int y, int button, Uint32 time) {
    auto it = surface_by_window_id_.find(window_id);
    if (it == surface_by_window_id_.end()) return;
    const NativeSurface& native = surfaces_.at(it->second);
    POINT in_client = scale_.to_program(POINT{x, y});  // SDL's positions are the device's
    pointer_ = POINT{native.client.left + in_client.x, native.client.top + in_client.y};
    RawInput input;
    input.kind = kind;
    input.surface = it->second;
    input.screen = pointer_;
    input.button = button;
    input.time = time;
    post_raw_input(input);
}

void SdlDisplay::translate_window_event(const SDL_WindowEvent& event) {
    auto it = surface_by_window_id_.find(event.windowID);
    if (it == surface_by_window_id_.end()) return;
    NativeSurface& native = surfaces_.at(it->second);
    RawInput input;
    input.surface = it->second;
    input.time = event.timestamp;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: input.kind = RawInput::Kind::close_request; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:  // a new window surface, which holds nothing yet
        if (native.lending) lend_window_surface(native);
        [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
        input.kind = RawInput::Kind::expose;
        input.rect = RECT{0, 0, native.client.right - native.client.left, native.client.bottom - native.client.top};
        break;
    case SDL_WINDOWEVENT_LEAVE: input.kind = RawInput::Kind::pointer_leave; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: input.kind = RawInput::Kind::focus_in; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: input.kind = RawInput::Kind::focus_out; break;
    case SDL_WINDOWEVENT_MINIMIZED:
        native.minimized = true;
        input.kind = RawInput::Kind::minimize;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        // SDL also says "restored" of windows that were never minimised.
        if (!native.minimized) return;
        native.minimized = false;
        input.kind = RawInput::Kind::restore;
        break;
    default: return;
    }
    post_raw_input(input);
}

void SdlDisplay::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        post_pointer(RawInput::Kind::pointer_move, event.motion.windowID, event.motion.x, event.motion.y, 0,
                     event.motion.timestamp);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = button_index(event.button.button);
        if (button < 0) break;
        RawInput::Kind kind =
            event.type == SDL_MOUSEBUTTONDOWN ? RawInput::Kind::button_down : RawInput::Kind::button_up;
        post_pointer(kind, event.button.windowID, event.button.x, event.button.y, button, event.button.timestamp);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        auto it = surface_by_window_id_.find(event.wheel.windowID);
        if (notches == 0 || it == surface_by_window_id_.end()) break;
        RawInput input;
        input.kind = RawInput::Kind::wheel;
        input.surface = it->second;
        input.screen = pointer_;
        input.wheel_delta = notches * wheel_delta;
        input.time = event.wheel.timestamp;
        post_raw_input(input);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        int vk = virtual_key_for(event.key.keysym.sym);
        auto it = surface_by_window_id_.find(event.key.windowID);
        if (vk == 0) break;
        RawInput input;
        input.kind = event.type == SDL_KEYDOWN ? RawInput::Kind::key_down : RawInput::Kind::key_up;
        input.surface = it == surface_by_window_id_.end() ? 0 : it->second;
        input.virtual_key = vk;
        input.extended = is_extended_key(event.key.keysym.sym);
        input.time = event.key.timestamp;
        post_raw_input(input);
        break;
    }
    case SDL_WINDOWEVENT: translate_window_event(event.window); break;
    default: break;  // the wake after a box closes, and what the program has no use for
    }
}
