// The top-level windows' native surfaces: presenting what was drawn, finding the window of a surface.
#include "platform/top_level_surfaces.h"

#include "platform/system_state.h"

void present_surfaces() {
    for (HWND top : sys().top_levels) {
        WindowObject* t = window_object(top);
        if (!t || t->dirty.empty() || !t->native_surface) continue;
        display().present(t->native_surface, t->pixels, t->dirty);
        t->dirty.clear();
    }
}

WindowObject* window_for_surface(uint32_t surface) {
    if (!surface) return nullptr;
    for (HWND top : sys().top_levels) {
        WindowObject* t = window_object(top);
        if (t && t->native_surface == surface) return t;
    }
    return nullptr;
}
