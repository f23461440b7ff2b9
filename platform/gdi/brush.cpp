// Solid brushes and filling with them.
#include "platform/gdi/brush_lookup.h"
#include "platform/gdi/drawing.h"
#include "platform/win32.h"

BrushObject* resolve_brush(HBRUSH brush) {
    if (BrushObject* b = brush_object(brush)) return b;
    uintptr_t value = reinterpret_cast<uintptr_t>(brush);
    if (value > 0 && value <= 32) return brush_object(GetSysColorBrush(int(value - 1)));
    return nullptr;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto b = std::make_unique<BrushObject>();
    b->colour = colour & 0xFFFFFF;
    return gdi_insert(std::move(b));
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    BrushObject* b = resolve_brush(brush);
    // A brush that is none (null, or a colour index out of range) leaves the DC's own brush to fill.
    if (!b) {
        DcObject* d = dc_object(dc);
        b = d ? brush_object(d->brush) : nullptr;
    }
    DrawTarget target;
    if (!rect || !b || !draw_target(dc, &target)) return 0;
    if (!b->hollow) fill_clipped(target, *rect, brush_pixels(b->colour, target.monochrome));
    return 1;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
    BrushObject* b = resolve_brush(brush);
    RegionObject* r = region_object(region);
    DrawTarget target;
    if (!b || !r || !draw_target(dc, &target)) return FALSE;
    if (b->hollow) return TRUE;
    BrushPixels pixels = brush_pixels(b->colour, target.monochrome);
    for (const RECT& rect : r->data.rects()) fill_clipped(target, rect, pixels);
    return TRUE;
}
