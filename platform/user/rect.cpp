// Rectangle arithmetic, as Windows' USER offers it.
#include "platform/gdi/region_data.h"
#include "platform/win32.h"

BOOL PtInRect(const RECT* r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (!r) return FALSE;
    *r = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT r) { return SetRect(r, 0, 0, 0, 0); }
BOOL IsRectEmpty(const RECT* r) { return !r || rect_empty(*r); }

BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest || !a || !b) return FALSE;
    *dest = rect_intersection(*a, *b);
    return !rect_empty(*dest);
}

BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b) {
    if (!dest) return FALSE;
    // A missing rectangle counts as an empty one, as Windows takes it.
    RECT none{};
    *dest = rect_union(a ? *a : none, b ? *b : none);
    return !rect_empty(*dest);
}

BOOL OffsetRect(LPRECT r, int dx, int dy) {
    if (!r) return FALSE;
    *r = rect_offset(*r, dx, dy);
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
