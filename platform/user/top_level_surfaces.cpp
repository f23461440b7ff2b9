// The top-level windows' native surfaces: presenting what was drawn, finding the window of a surface.
#include "platform/user/top_level_surfaces.h"

#include "platform/gdi/region_data.h"
#include "platform/system_state.h"

// Each pixel drawn is sent once: a window's own drawing and its children's over it overlap, and the display
// would otherwise copy the overlap as many times as it was listed (a whole frame twice over at the start).
void present_surfaces() {
    for (HWND top : sys().top_levels) {
        WindowObject* t = window_object(top);
        if (!t || t->dirty.empty() || !t->native_surface) continue;
        RegionData drawn;
        for (const RECT& r : t->dirty) drawn = drawn.united(RegionData(r));
        t->dirty.clear();
        display().present(t->native_surface, t->pixels(), drawn.rects());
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
