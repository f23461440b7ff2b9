// Painting: update regions from invalidation and validation, what BeginPaint reports and erases,
// UpdateWindow and RedrawWindow painting at once, hidden windows, window DCs and their clipping,
// pixels a paint leaves, and the calls with stale handles.
#include "tests/conformance/logging_window.h"

namespace {

COLORREF paint_colour = RGB(0, 0, 255);

// Answers WM_PAINT for parent and child alike and leaves other messages to the default handling by
// returning false. BeginPaint also validates the update region; without it WM_PAINT would keep
// coming back.
bool paint_hook(HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    trace("BeginPaint dc=%d erase=%d paint=%s", dc != nullptr, ps.fErase, rect_text(ps.rcPaint).c_str());
    HBRUSH brush = CreateSolidBrush(paint_colour);
    // rcPaint is only the bounding box of the update region, but the DC is clipped to the region
    // itself, so valid pixels inside the box keep their colour.
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    *result = 0;
    return true;
}

}  // namespace

void run_probe() {
    set_message_hook(paint_hook);
    // Created without WS_VISIBLE, so the first steps meet a hidden window. WS_CLIPCHILDREN keeps
    // C's area, 10,10 to 40,30, out of P's drawing.
    HWND p = make_window("P", 0, WS_POPUP | WS_CLIPCHILDREN, 0, 0, 100, 80);
    HWND c = make_window("C", 0, WS_CHILD | WS_VISIBLE, 10, 10, 30, 20, p);
    trace("-- hidden");
    trace_update_rect(p);
    trace("InvalidateRect(hidden)=%d", InvalidateRect(p, nullptr, TRUE));
    trace_update_rect(p);
    trace("-- shown");
    ShowWindow(p, SW_SHOWNA);
    trace_update_rect(p);
    trace_update_rect(c);
    trace("UpdateWindow=%d", UpdateWindow(p));
    trace_update_rect(p);
    trace_update_rect(c);
    trace("ValidateRect(C, 0)=%d", ValidateRect(c, nullptr));
    trace_update_rect(c);

    trace("-- invalidate parts");
    RECT part{5, 5, 20, 15};
    trace("InvalidateRect=%d", InvalidateRect(p, &part, FALSE));
    trace_update_rect(p);
    RECT more{50, 40, 60, 50};
    InvalidateRect(p, &more, TRUE);
    trace_update_rect(p);
    // Covers the first part wholly but only a corner of the second. An L shape is left, whose
    // bounding box is still 50,40 to 60,50.
    RECT some{0, 0, 55, 45};
    trace("ValidateRect=%d", ValidateRect(p, &some));
    trace_update_rect(p);
    trace("UpdateWindow=%d", UpdateWindow(p));
    HRGN region = CreateRectRgn(60, 0, 70, 10);
    trace("InvalidateRgn=%d", InvalidateRgn(p, region, TRUE));
    // InvalidateRgn only reads the region, so the caller still owns it and must delete it.
    DeleteObject(region);
    trace_update_rect(p);
    // Invalidates nothing itself; it paints what InvalidateRgn left pending.
    trace("RedrawWindow(update now)=%d", RedrawWindow(p, nullptr, nullptr, RDW_UPDATENOW));
    trace("RedrawWindow(invalidate, erase, update now)=%d",
          RedrawWindow(p, &part, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW));
    // Without RDW_UPDATENOW the area stays pending, so both update rectangles can be read before
    // the pump.
    trace("RedrawWindow(invalidate children)=%d", RedrawWindow(p, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN));
    trace_update_rect(p);
    trace_update_rect(c);
    pump_messages();
    trace_update_rect(p);

    trace("-- pixels and window DCs");
    HDC dc = GetDC(p);
    // The point lies outside C. COLORREF keeps blue in the high byte, so the paint colour prints
    // as ff0000.
    trace("pixel of the paint %06lx", static_cast<unsigned long>(GetPixel(dc, 70, 70)));
    RECT box{};
    int kind = GetClipBox(dc, &box);
    trace("GetClipBox(P)=%d %s", kind, rect_text(box).c_str());
    trace("ReleaseDC=%d", ReleaseDC(p, dc));
    HDC child_dc = GetDC(c);
    kind = GetClipBox(child_dc, &box);
    trace("GetClipBox(C)=%d %s", kind, rect_text(box).c_str());
    ReleaseDC(c, child_dc);

    trace("-- stale");
    // Destroys C along with its parent.
    DestroyWindow(p);
    PAINTSTRUCT ps{};
    trace("InvalidateRect=%d ValidateRect=%d RedrawWindow=%d", InvalidateRect(p, nullptr, TRUE),
          ValidateRect(p, nullptr), RedrawWindow(p, nullptr, nullptr, RDW_INVALIDATE));
    BOOL updated = UpdateWindow(p);
    trace_excluded("Wine's UpdateWindow answers TRUE for a destroyed window; Windows fails it", "UpdateWindow=%d",
                   updated);
    trace("GetUpdateRect=%d BeginPaint=%d GetDC=%d", GetUpdateRect(p, &box, FALSE), BeginPaint(p, &ps) != nullptr,
          GetDC(p) != nullptr);
}
