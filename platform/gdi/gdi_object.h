// The GDI object table: every brush, bitmap, region, font and DC the layer hands out, counted while alive.
#pragma once
#include <memory>

#include "platform/gdi/region_data.h"
#include "platform/surface.h"
#include "platform/types.h"

enum class GdiKind { dc, bitmap, brush, pen, font, region };

struct GdiObject {
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiKind kind;
    bool stock = false;  // stock objects live for the whole run and ignore DeleteObject
};

struct BitmapObject : GdiObject {
    BitmapObject() : GdiObject(GdiKind::bitmap) {}
    Surface surface;
    int bits_per_pixel = 32;
    HDC selected_into = nullptr;
};

struct BrushObject : GdiObject {
    BrushObject() : GdiObject(GdiKind::brush) {}
    bool hollow = false;
    COLORREF colour = 0;
};

struct PenObject : GdiObject {
    PenObject() : GdiObject(GdiKind::pen) {}
    bool null_pen = false;
    COLORREF colour = 0;
};

struct FontObject : GdiObject {
    FontObject() : GdiObject(GdiKind::font) {}
    LOGFONTA log{};
};

struct RegionObject : GdiObject {
    RegionObject() : GdiObject(GdiKind::region) {}
    RegionData data;
};

// What a window DC draws on, told by the window manager: GDI itself never walks windows.
struct WindowDcHost {
    Surface* (*surface)(HWND hwnd);                 // the pixels the window draws on; null once it is gone
    void (*drawn)(HWND hwnd, const RECT& surface);  // hands an area drawn there on for presenting
};

struct DcObject : GdiObject {
    DcObject() : GdiObject(GdiKind::dc) {}
    bool memory = false;
    HWND hwnd = nullptr;                 // window DCs: the window drawn into
    const WindowDcHost* host = nullptr;  // window DCs: where that window draws
    HGDIOBJ bitmap = nullptr;            // memory DCs: the selected bitmap
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ font = nullptr;
    COLORREF text_colour = 0x000000;
    COLORREF bk_colour = 0xFFFFFF;
    int bk_mode = 2;         // OPAQUE
    RegionData system_clip;  // window DCs: the visible (and, while painting, updated) area, DC coordinates
    bool has_app_clip = false;
    RegionData app_clip;     // SelectClipRgn, DC coordinates
    POINT origin{0, 0};      // DC coordinates + origin = surface coordinates
    RECT dirty{0, 0, 0, 0};  // surface area drawn since the DC was last flushed
};

HGDIOBJ gdi_insert(std::unique_ptr<GdiObject> object);
GdiObject* gdi_lookup(HGDIOBJ handle);
void gdi_erase(HGDIOBJ handle);
size_t gdi_live_object_count();  // non-stock objects alive, DCs included

template <class T, GdiKind K>
T* gdi_get(HGDIOBJ handle) {
    GdiObject* object = gdi_lookup(handle);
    return object && object->kind == K ? static_cast<T*>(object) : nullptr;
}
inline DcObject* dc_object(HDC dc) { return gdi_get<DcObject, GdiKind::dc>(reinterpret_cast<HGDIOBJ>(dc)); }
inline BitmapObject* bitmap_object(HGDIOBJ h) { return gdi_get<BitmapObject, GdiKind::bitmap>(h); }
// A new bitmap object holding the surface given (1 bit per pixel: its pixels are black or white).
HBITMAP bitmap_of_surface(Surface surface, int bits_per_pixel);
inline BrushObject* brush_object(HGDIOBJ h) { return gdi_get<BrushObject, GdiKind::brush>(h); }
inline FontObject* font_object(HGDIOBJ h) { return gdi_get<FontObject, GdiKind::font>(h); }
inline RegionObject* region_object(HGDIOBJ h) { return gdi_get<RegionObject, GdiKind::region>(h); }
