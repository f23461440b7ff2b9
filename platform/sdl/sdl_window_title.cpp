// A window's title as every X client reads it, in any locale.
#include "platform/sdl/sdl_window_title.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace {

bool ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

}  // namespace

void set_window_title(SDL_Window* window, const std::string& utf8) {
    SDL_SetWindowTitle(window, utf8.c_str());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    ::Display* x = info.info.x11.display;
    // ASCII stays STRING, which every manager reads; anything else is UTF8_STRING, which decodes exactly.
    Atom type = ascii(utf8) ? XA_STRING : XInternAtom(x, "UTF8_STRING", False);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    for (Atom property : {XA_WM_NAME, XA_WM_ICON_NAME})
        XChangeProperty(x, info.info.x11.window, property, type, 8, PropModeReplace, bytes, int(utf8.size()));
    XFlush(x);
}
