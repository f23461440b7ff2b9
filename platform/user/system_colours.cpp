// The system colours with Windows 10's defaults, and their brushes; setting them repaints every window.
#include "platform/gdi/gdi_object.h"
#include "platform/system_state.h"
#include "platform/user/update_region.h"
#include "platform/win32.h"

namespace {

COLORREF* colours() { return sys().sys_colours.data(); }

// COLOR_SCROLLBAR through COLOR_MENUBAR: the indices that have a colour.
constexpr int colour_count = 31;

}  // namespace

DWORD GetSysColor(int index) {
    if (index < 0 || index >= colour_count) return 0;
    return colours()[index];
}

HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index >= colour_count) return nullptr;
    HBRUSH& brush = sys().sys_colour_brushes[index];
    if (!brush) {
        auto object = std::make_unique<BrushObject>();
        object->stock = true;
        brush = gdi_insert(std::move(object));
    }
    brush_object(brush)->colour = GetSysColor(index);
    return brush;
}

BOOL SetSysColors(int count, const INT* elements, const COLORREF* values) {
    if (count <= 0 || !elements || !values) return FALSE;
    COLORREF* c = colours();
    for (int i = 0; i < count; ++i)
        if (elements[i] >= 0 && elements[i] < colour_count) c[elements[i]] = values[i] & 0xFFFFFF;
    // As on Windows: every top-level window hears of it and everything is repainted.
    std::vector<HWND> tops = sys().top_levels;
    for (HWND top : tops) {
        SendMessageA(top, WM_SYSCOLORCHANGE, 0, 0);
        invalidate_client(window_object(top), nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return TRUE;
}
