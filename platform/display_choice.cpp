// Which display the program's executable shows its windows on: its own X11 one wherever an X server is
// named (DISPLAY), SDL2 elsewhere (Wayland, and whatever else SDL serves). XIAOMIAN_BACKEND=sdl takes
// SDL2 on an X server too, for testing.
#include <cstdlib>
#include <cstring>

#include "platform/sdl/sdl_display.h"
#include "platform/x11/x11_display.h"

namespace {

bool x11_chosen() {
    const char* backend = std::getenv("XIAOMIAN_BACKEND");
    if (backend && std::strcmp(backend, "sdl") == 0) return false;
    const char* server = std::getenv("DISPLAY");
    return server && *server;
}

// Only the display chosen is ever made.
Display& chosen_display() {
    if (x11_chosen()) {
        static X11Display x11;
        return x11;
    }
    static SdlDisplay sdl;
    return sdl;
}

}  // namespace

Display& display() {
    static Display& chosen = chosen_display();
    return chosen;
}
