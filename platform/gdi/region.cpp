// Region objects over RegionData.
#include <algorithm>

#include "platform/gdi/gdi_object.h"
#include "platform/win32.h"

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    auto r = std::make_unique<RegionObject>();
    // Windows accepts the corners in either order.
    r->data =
        RegionData(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
    return gdi_insert(std::move(r));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    RegionObject* d = region_object(dest);
    RegionObject* a = region_object(src1);
    RegionObject* b = region_object(src2);
    if (!d || !a || (mode != RGN_COPY && !b) || mode < RGN_AND || mode > RGN_COPY) return ERROR_REGION;
    d->data = mode == RGN_COPY ? a->data : RegionData::combine(a->data, b->data, mode);
    return d->data.complexity();
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
    RegionObject* r = region_object(region);
    if (!r) return FALSE;
    r->data =
        RegionData(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
    return TRUE;
}

int OffsetRgn(HRGN region, int dx, int dy) {
    RegionObject* r = region_object(region);
    if (!r) return ERROR_REGION;
    r->data.offset(dx, dy);
    return r->data.complexity();
}

int GetRgnBox(HRGN region, LPRECT rect) {
    RegionObject* r = region_object(region);
    if (!r || !rect) return ERROR_REGION;
    *rect = r->data.bounds();
    return r->data.complexity();
}

BOOL PtInRegion(HRGN region, int x, int y) {
    RegionObject* r = region_object(region);
    return r && r->data.contains(x, y);
}

BOOL EqualRgn(HRGN a, HRGN b) {
    RegionObject* ra = region_object(a);
    RegionObject* rb = region_object(b);
    return ra && rb && ra->data == rb->data;
}
