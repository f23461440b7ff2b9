// The top-level windows' native surfaces: making them, presenting what was drawn, finding the window of a surface.
#include "platform/user/top_level_surfaces.h"

#include "platform/gdi/region_data.h"
#include "platform/kernel/gbk.h"
#include "platform/kernel/out_of_memory.h"
#include "platform/system_state.h"
#include "platform/user/resource_table.h"
#include "platform/user/window_geometry.h"
#include "platform/win32.h"

SurfaceRequest surface_request(WindowObject* w) {
    SurfaceRequest request;
    // A title that cannot be converted leaves the window untitled until the next one can be.
    request.title_utf8 = gbk_to_utf8(w->text).value_or(std::string());
    // An iconic window's native surface is at its normal place and size; the display minimises it.
    request.client = w->is_iconic() ? client_rect_within(w, w->normal_rect) : w->client_rect;
    request.has_caption = (w->style & WS_CAPTION) == WS_CAPTION;
    request.minimize_box = (w->style & WS_MINIMIZEBOX) != 0;
    request.maximize_box = (w->style & WS_MAXIMIZEBOX) != 0;
    request.resizable = (w->style & WS_THICKFRAME) != 0;
    request.tool_window = (w->ex_style & WS_EX_TOOLWINDOW) != 0;
    request.dialog = (w->ex_style & WS_EX_DLGMODALFRAME) != 0;
    if (const WindowObject* owner = window_object(w->owner)) request.owner = owner->native_surface;
    return request;
}

// Without memory for the other sizes the display gets the big icon alone.
void show_big_icon(WindowObject* w) {
    const Surface* big = icon_image(w->icon_big);
    if (!big) return;
    bool shown = or_on_no_memory(false, [&] {
        std::vector<Surface> sizes = icon_sizes_for_desktop(w->icon_big);
        std::vector<const Surface*> images{big};
        for (const Surface& image : sizes)
            if (image.width != big->width) images.push_back(&image);
        display().set_icon_images(w->native_surface, images);
        return true;
    });
    if (!shown) display().set_icon(w->native_surface, big);
}

bool make_native_surface(WindowObject* w) {
    w->native_surface = display().create_surface(surface_request(w));
    bool has_pixels = w->native_surface && or_on_no_memory(false, [&] {
                          fit_top_level_pixels(w);
                          return true;
                      });
    if (!has_pixels) {
        w->lent_pixels = nullptr;
        if (w->native_surface) display().destroy_surface(w->native_surface);
        w->native_surface = 0;
        return false;
    }
    if (w->icon_big) show_big_icon(w);
    return true;
}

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
