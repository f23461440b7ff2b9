// Painting: update regions, BeginPaint/EndPaint, and painting on demand.
#include "platform/drawing.h"
#include "platform/system_state.h"
#include "platform/update_region.h"
#include "platform/win32.h"

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    WindowObject* w = window_object(hwnd);
    if (!w || !ps) return nullptr;
    RegionData update = w->update;
    bool erase = w->erase_pending;
    w->update = {};
    w->erase_pending = false;
    HDC dc = make_window_dc(hwnd, &update);
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    ps->rcPaint = update.bounds();
    ps->fErase = FALSE;
    if (erase) ps->fErase = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    if (DcObject* dc = dc_object(ps->hdc)) {
        flush_drawn(dc);
        gdi_erase(ps->hdc);
    }
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    RegionData area;
    const RegionData* area_ptr = nullptr;
    if (RegionObject* r = region_object(region)) {
        area = r->data;
        area_ptr = &area;
    } else if (rect) {
        area = RegionData(*rect);
        area_ptr = &area;
    }
    if (flags & RDW_INVALIDATE) invalidate_window(w, area_ptr, (flags & RDW_ERASE) != 0, flags);
    if (flags & RDW_VALIDATE) {
        w->update = area_ptr ? w->update.subtracted(*area_ptr) : RegionData{};
        if (w->update.empty()) w->erase_pending = false;
    }
    if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) { return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE); }

BOOL UpdateWindow(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    if (!w->update.empty()) SendMessageA(hwnd, WM_PAINT, 0, 0);
    if (!(w = window_object(hwnd))) return TRUE;
    std::vector<HWND> children = w->children;
    for (HWND child : children) UpdateWindow(child);
    return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->update.bounds();
    return !w->update.empty();
}
