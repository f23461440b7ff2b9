// Device contexts: memory DCs, selected objects, clipping and text attributes.
#include "platform/gdi/drawing.h"
#include "platform/gdi/stock_objects.h"
#include "platform/system_state.h"
#include "platform/win32.h"

HDC CreateCompatibleDC(HDC like) {
    // No DC is like a DC that is none; null means the screen.
    if (like && !dc_object(like)) return nullptr;
    auto dc = std::make_unique<DcObject>();
    dc->memory = true;
    dc->bitmap = default_memory_bitmap();
    dc->system_clip = RegionData(RECT{-0x8000000, -0x8000000, 0x8000000, 0x8000000});
    return insert_dc(std::move(dc));
}

BOOL DeleteDC(HDC handle) {
    DcObject* dc = dc_object(handle);
    if (!dc) return FALSE;
    if (BitmapObject* bitmap = bitmap_object(dc->bitmap); bitmap && !bitmap->stock) bitmap->selected_into = nullptr;
    flush_drawn(dc);
    gdi_erase(handle);
    return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DcObject* dc = dc_object(handle);
    GdiObject* o = gdi_lookup(object);
    if (!dc || !o) return nullptr;
    HGDIOBJ old = nullptr;
    switch (o->kind) {
    case GdiKind::bitmap: {
        auto* bitmap = static_cast<BitmapObject*>(o);
        if (!dc->memory) return nullptr;
        if (!bitmap->stock && bitmap->selected_into && bitmap->selected_into != handle) return nullptr;
        old = dc->bitmap;
        if (BitmapObject* previous = bitmap_object(old); previous && !previous->stock)
            previous->selected_into = nullptr;
        if (!bitmap->stock) bitmap->selected_into = handle;
        dc->bitmap = object;
        return old;
    }
    case GdiKind::brush:
        old = dc->brush;
        dc->brush = object;
        return old;
    case GdiKind::pen:
        old = dc->pen;
        dc->pen = object;
        return old;
    case GdiKind::font:
        old = dc->font;
        dc->font = object;
        return old;
    case GdiKind::region: return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(handle, object)));
    default: return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    DcObject* dc = dc_object(handle);
    if (!dc) return nullptr;
    switch (type) {
    case OBJ_BITMAP: return dc->bitmap;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_PEN: return dc->pen;
    case OBJ_FONT: return dc->font;
    default: return nullptr;
    }
}

int GetClipBox(HDC handle, LPRECT rect) {
    if (!rect) return ERROR_REGION;
    RegionData clip;
    DrawTarget target;
    if (draw_target(handle, &target)) {
        clip = target.clip;
        clip.offset(-target.origin.x, -target.origin.y);
    } else if (DcObject* dc = dc_object(handle); dc && !dc->memory && !dc->hwnd) {
        // The screen DC draws nowhere here, but clips as the screen does.
        clip = dc->has_app_clip ? dc->system_clip.intersected(dc->app_clip) : dc->system_clip;
    } else {
        return ERROR_REGION;
    }
    *rect = clip.bounds();
    return clip.complexity();
}

int SelectClipRgn(HDC handle, HRGN region) {
    DcObject* dc = dc_object(handle);
    if (!dc || (region && !region_object(region))) return ERROR_REGION;
    if (RegionObject* r = region_object(region)) {
        dc->has_app_clip = true;
        dc->app_clip = r->data;  // a copy: the caller keeps its region
    } else {
        dc->has_app_clip = false;
        dc->app_clip = {};
    }
    RECT box;
    return GetClipBox(handle, &box);
}

int GetDeviceCaps(HDC dc, int index) {
    if (!dc_object(dc)) return 0;
    switch (index) {
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
    DcObject* dc = dc_object(handle);
    if (!dc) return 0xFFFFFFFF;
    COLORREF old = dc->text_colour;
    dc->text_colour = colour;
    return old;
}

COLORREF GetTextColor(HDC handle) {
    DcObject* dc = dc_object(handle);
    return dc ? dc->text_colour : 0xFFFFFFFF;
}

COLORREF SetBkColor(HDC handle, COLORREF colour) {
    DcObject* dc = dc_object(handle);
    if (!dc) return 0xFFFFFFFF;
    COLORREF old = dc->bk_colour;
    dc->bk_colour = colour;
    return old;
}

int SetBkMode(HDC handle, int mode) {
    DcObject* dc = dc_object(handle);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int old = dc->bk_mode;
    dc->bk_mode = mode;
    return old;
}

int GetBkMode(HDC handle) {
    DcObject* dc = dc_object(handle);
    return dc ? dc->bk_mode : 0;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    DrawTarget target;
    if (!draw_target(handle, &target)) return 0xFFFFFFFF;
    int sx = x + target.origin.x, sy = y + target.origin.y;
    if (!target.clip.contains(sx, sy)) return 0xFFFFFFFF;
    return colorref_from_pixel(target.surface->at(sx, sy));
}
