// Painting at once: WM_NCPAINT and WM_ERASEBKGND outside BeginPaint, RDW_ERASENOW and RDW_UPDATENOW.
#include "platform/user/paint_now.h"

#include "platform/gdi/drawing.h"
#include "platform/user/window_dc.h"
#include "platform/user/update_region.h"
#include "platform/win32.h"
#include "platform/user/window_tree.h"

namespace {

// A window that does not clip its children erases and paints over them, so theirs follow.
bool reaches_children(const WindowObject* w, UINT flags) {
    return !(flags & RDW_NOCHILDREN) && ((flags & RDW_ALLCHILDREN) || (w->style & WS_CLIPCHILDREN));
}

bool painted_over_by_ancestor(WindowObject* w) {
    for (WindowObject* a = parent_window(w); a; a = parent_window(a))
        if (!(a->style & WS_CLIPCHILDREN) && !a->update.empty()) return true;
    return false;
}

void erase_tree(HWND hwnd, UINT flags) {
    send_owed_frame(hwnd);
    send_owed_erase(hwnd, nullptr);
    WindowObject* w = window_object(hwnd);
    if (!w || !reaches_children(w, flags)) return;
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        if (WindowObject* c = window_object(child); c && (c->style & WS_VISIBLE)) erase_tree(child, flags);
}

void update_tree(HWND hwnd, UINT flags) {
    WindowObject* w = window_object(hwnd);
    if (w && (!w->update.empty() || w->frame_pending)) SendMessageA(hwnd, WM_PAINT, 0, 0);
    w = window_object(hwnd);
    if (!w || !reaches_children(w, flags)) return;
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        if (WindowObject* c = window_object(child); c && (c->style & WS_VISIBLE)) update_tree(child, flags);
}

}  // namespace

void send_owed_frame(HWND hwnd) {
    WindowObject* w = window_object(hwnd);
    if (!w || !w->frame_pending) return;
    w->frame_pending = false;
    RECT window{};
    GetWindowRect(hwnd, &window);
    RegionData whole(RECT{0, 0, window.right - window.left, window.bottom - window.top});
    HRGN region = nullptr;
    if (!(w->update == whole)) {
        region = CreateRectRgn(0, 0, 0, 0);
        if (RegionObject* r = region_object(region)) {
            r->data = w->update;
            r->data.offset(window.left, window.top);
        }
    }
    SendMessageA(hwnd, WM_NCPAINT, region ? reinterpret_cast<WPARAM>(region) : 1, 0);
    if (region) DeleteObject(region);
    if ((w = window_object(hwnd))) w->update = w->update.intersected(RegionData(client_in_window(w)));
}

bool send_owed_erase(HWND hwnd, HDC paint_dc) {
    WindowObject* w = window_object(hwnd);
    if (!w || !w->erase_pending) return false;
    w->erase_pending = false;
    RegionData area = client_update(w);
    if (area.empty()) return false;
    HDC dc = paint_dc ? paint_dc : make_window_dc(hwnd, &area);
    bool erased = SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
    if (!paint_dc) ReleaseDC(hwnd, dc);
    if ((w = window_object(hwnd)) && !erased) w->erase_refused = true;
    return erased;
}

void erase_now(WindowObject* w, UINT flags) {
    if (shows_only_frame(w)) {
        send_owed_frame(w->handle);
        return;
    }
    if (!w || !is_visible_chain(w) || painted_over_by_ancestor(w)) return;
    erase_tree(w->handle, flags);
}

void update_now(WindowObject* w, UINT flags) {
    if (!w || !is_visible_chain(w)) return;
    update_tree(w->handle, flags);
}
