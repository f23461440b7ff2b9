// Which display the program's executable shows its windows on: its own X11 one wherever an X server is
// named (DISPLAY), SDL2 elsewhere (Wayland, and whatever else SDL serves). XIAOMIAN_BACKEND=sdl takes
// SDL2 on an X server too, for testing. SDL2 is a module of its own, loaded only when chosen.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/sdl_display_module.h"
#include "platform/x11/x11_display.h"

namespace {

bool x11_chosen() {
    const char* backend = std::getenv("XIAOMIAN_BACKEND");
    if (backend && std::strcmp(backend, "sdl") == 0) return false;
    const char* server = std::getenv("DISPLAY");
    return server && *server;
}

// Where the SDL module could not be loaded: no surface can be made, as when a display does not open.
class UnavailableDisplay : public Display {
public:
    SIZE screen_size() override { return SIZE{0, 0}; }
    DWORD now_ms() override {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    uint32_t create_surface(const SurfaceRequest& /*request*/) override { return 0; }
    void present(uint32_t /*surface*/, const Surface& /*pixels*/, const std::vector<RECT>& /*rects*/) override {}
    void wait_for_input(int timeout_ms) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms < 0 ? 100 : timeout_ms));
    }
};

// Only the display chosen is ever made.
Display& chosen_display() {
    if (x11_chosen()) {
        static X11Display x11;
        return x11;
    }
    if (Display* sdl = load_sdl_display()) return *sdl;
    static UnavailableDisplay none;
    return none;
}

}  // namespace

Display& display() {
    static Display& chosen = chosen_display();
    return chosen;
}
