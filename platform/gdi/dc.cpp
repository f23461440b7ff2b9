// Device contexts: window, screen and memory DCs, selected objects, clipping and text attributes.
#include "platform/gdi/drawing.h"
#include "platform/gdi/stock_objects.h"
#include "platform/system_state.h"
#include "platform/win32.h"

HDC GetDC(HWND hwnd) {
    if (hwnd) return make_window_dc(hwnd, nullptr);
    // The screen DC: a reference for compatible objects; the layer draws nothing straight onto the screen.
    return insert_dc(std::make_unique<DcObject>());
}

int ReleaseDC(HWND, HDC handle) {
    DcObject* dc = dc_object(handle);
    if (!dc || dc->memory) return 0;
    flush_drawn(dc);
    gdi_erase(handle);
    return 1;
}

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

namespace {

bool selected_into_a_dc(HGDIOBJ object) {
    bool selected = false;
    sys().gdi_objects.for_each([&](const GdiObject& o) {
        if (o.kind != GdiKind::dc) return;
        const auto& dc = static_cast<const DcObject&>(o);
        selected |= dc.bitmap == object || dc.brush == object || dc.pen == object || dc.font == object;
    });
    return selected;
}

}  // namespace

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = gdi_lookup(object);
    if (!o) return FALSE;
    if (o->kind == GdiKind::dc) return DeleteDC(reinterpret_cast<HDC>(object));
    if (o->stock) return TRUE;
    // Windows refuses to delete what a DC still draws with.
    if (selected_into_a_dc(object)) return FALSE;
    gdi_erase(object);
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    GdiObject* o = gdi_lookup(object);
    if (!o) return 0;
    if (o->kind == GdiKind::bitmap) {
        auto* b = static_cast<BitmapObject*>(o);
        if (!buffer) return sizeof(BITMAP);
        if (size < int(sizeof(BITMAP))) return 0;
        BITMAP bm{0, b->surface.width, b->surface.height, 0, 1, WORD(b->bits_per_pixel), nullptr};
        bm.bmWidthBytes = b->bits_per_pixel == 1 ? ((b->surface.width + 15) / 16) * 2 : b->surface.width * 4;
        *static_cast<BITMAP*>(buffer) = bm;
        return sizeof(BITMAP);
    }
    if (o->kind == GdiKind::brush) {
        if (!buffer) return sizeof(LOGBRUSH);
        if (size < int(sizeof(LOGBRUSH))) return 0;
        auto* b = static_cast<BrushObject*>(o);
        *static_cast<LOGBRUSH*>(buffer) = LOGBRUSH{b->hollow ? BS_NULL : BS_SOLID, b->hollow ? 0 : b->colour, 0};
        return sizeof(LOGBRUSH);
    }
    if (o->kind == GdiKind::font) {
        if (!buffer) return sizeof(LOGFONTA);
        if (size < int(sizeof(LOGFONTA))) return 0;
        *static_cast<LOGFONTA*>(buffer) = static_cast<FontObject*>(o)->log;
        return sizeof(LOGFONTA);
    }
    return 0;
}

DWORD GetObjectType(HGDIOBJ object) {
    GdiObject* o = gdi_lookup(object);
    if (!o) return 0;
    switch (o->kind) {
    case GdiKind::dc: return static_cast<DcObject*>(o)->memory ? OBJ_MEMDC : OBJ_DC;
    case GdiKind::bitmap: return OBJ_BITMAP;
    case GdiKind::brush: return OBJ_BRUSH;
    case GdiKind::pen: return OBJ_PEN;
    case GdiKind::font: return OBJ_FONT;
    case GdiKind::region: return OBJ_REGION;
    }
    return 0;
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
    DrawTarget target;
    if (!rect || !draw_target(handle, &target)) return ERROR_REGION;
    RegionData clip = target.clip;
    clip.offset(-target.origin.x, -target.origin.y);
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
