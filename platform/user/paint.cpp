// Painting: BeginPaint/EndPaint, invalidating and validating, and painting on demand.
#include "platform/gdi/drawing.h"
#include "platform/user/window_dc.h"
#include "platform/user/paint_now.h"
#include "platform/system_state.h"
#include "platform/user/update_region.h"
#include "platform/win32.h"

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    if (!window_object(hwnd) || !ps) return nullptr;
    send_owed_frame(hwnd);
    WindowObject* w = window_object(hwnd);
    if (!w) return nullptr;
    RegionData update = client_update(w);
    bool refused = w->erase_refused;
    HDC dc = make_window_dc(hwnd, &update);
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    ps->rcPaint = update.bounds();
    if (w->erase_pending && !update.empty())
        ps->fErase = send_owed_erase(hwnd, dc) ? FALSE : TRUE;
    else
        ps->fErase = refused ? TRUE : FALSE;
    if ((w = window_object(hwnd))) {
        clear_update(w);
        if (!update.empty()) take_out_of_ancestors(w);
    }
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
    if (flags & RDW_INVALIDATE) invalidate_client(w, area_ptr, flags);
    if (flags & RDW_INTERNALPAINT) ask_internal_paint(w, flags);
    if (flags & RDW_VALIDATE) validate_client(w, area_ptr, flags);
    if (flags & RDW_UPDATENOW)
        update_now(w, flags);
    else if (flags & RDW_ERASENOW)
        erase_now(w, flags);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u));
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, region, RDW_INVALIDATE | (erase ? UINT(RDW_ERASE) : 0u));
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) { return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE); }

BOOL UpdateWindow(HWND hwnd) { return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
    WindowObject* w = window_object(hwnd);
    if (!w) return FALSE;
    if (erase && !w->update.empty()) erase_now(w, RDW_NOCHILDREN);
    if (!(w = window_object(hwnd))) return FALSE;
    RegionData update = client_update(w);
    if (rect) *rect = update.bounds();
    return !update.empty();
}
