// Window DCs: where a window's DC draws on its top-level surface, its clip, and handing what it drew on.
#include "platform/user/window_dc.h"

#include "platform/gdi/drawing.h"
#include "platform/system_state.h"
#include "platform/user/visible_region.h"
#include "platform/user/window_geometry.h"
#include "platform/user/window_tree.h"
#include "platform/win32.h"

HDC GetDC(HWND hwnd) {
    if (hwnd) return make_window_dc(hwnd, nullptr);
    // The screen DC: a reference for compatible objects, clipped to the screen; the layer draws nothing
    // straight onto the screen.
    auto screen = std::make_unique<DcObject>();
    screen->system_clip = RegionData(RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
    return insert_dc(std::move(screen));
}

int ReleaseDC(HWND, HDC handle) {
    DcObject* dc = dc_object(handle);
    if (!dc || dc->memory) return 0;
    flush_drawn(dc);
    gdi_erase(handle);
    return 1;
}

namespace {

// A window draws on its top-level window's pixels.
Surface* top_level_pixels(HWND hwnd) {
    WindowObject* root = root_window(window_object(hwnd));
    return root ? &root->pixels() : nullptr;
}

void note_drawn_on_top_level(HWND hwnd, const RECT& surface_rect) {
    if (WindowObject* root = root_window(window_object(hwnd))) root->dirty.push_back(surface_rect);
}

constexpr WindowDcHost window_dc_host{top_level_pixels, note_drawn_on_top_level};

}  // namespace

HDC make_window_dc(HWND hwnd, const RegionData* update) {
    WindowObject* w = window_object(hwnd);
    if (!w) return nullptr;
    auto dc = std::make_unique<DcObject>();
    dc->hwnd = hwnd;
    dc->host = &window_dc_host;
    dc->origin = client_origin_in_root(w);
    dc->system_clip = visible_region(w, true);
    if (update) dc->system_clip = dc->system_clip.intersected(*update);
    return insert_dc(std::move(dc));
}
