// The stock GDI objects, made on first use and never deleted.
#include "platform/gdi/stock_objects.h"

#include <cstring>

#include "platform/gdi/gdi_object.h"
#include "platform/system_state.h"
#include "platform/win32.h"

namespace {

template <class T>
HGDIOBJ make_stock(std::unique_ptr<T> object) {
    object->stock = true;
    return gdi_insert(std::move(object));
}

HGDIOBJ make_brush(bool hollow, COLORREF colour) {
    auto b = std::make_unique<BrushObject>();
    b->hollow = hollow;
    b->colour = colour;
    return make_stock(std::move(b));
}

HGDIOBJ make_pen(bool null_pen, COLORREF colour) {
    auto p = std::make_unique<PenObject>();
    p->null_pen = null_pen;
    p->colour = colour;
    return make_stock(std::move(p));
}

HGDIOBJ make_font(LONG height, LONG weight, const char* face) {
    auto f = std::make_unique<FontObject>();
    f->log.lfHeight = height;
    f->log.lfWeight = weight;
    f->log.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
    return make_stock(std::move(f));
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
    HGDIOBJ* objects = sys().stock_objects;
    if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
    if (objects[index]) return objects[index];
    switch (index) {
    case WHITE_BRUSH: objects[index] = make_brush(false, 0xFFFFFF); break;
    case LTGRAY_BRUSH: objects[index] = make_brush(false, 0xC0C0C0); break;
    case GRAY_BRUSH: objects[index] = make_brush(false, 0x808080); break;
    case DKGRAY_BRUSH: objects[index] = make_brush(false, 0x404040); break;
    case BLACK_BRUSH: objects[index] = make_brush(false, 0x000000); break;
    case NULL_BRUSH: objects[index] = make_brush(true, 0); break;
    case WHITE_PEN: objects[index] = make_pen(false, 0xFFFFFF); break;
    case BLACK_PEN: objects[index] = make_pen(false, 0x000000); break;
    case NULL_PEN: objects[index] = make_pen(true, 0); break;
    case SYSTEM_FONT: objects[index] = make_font(-16, FW_BOLD, "System"); break;
    case DEFAULT_GUI_FONT: objects[index] = make_font(-11, FW_NORMAL, "MS Shell Dlg"); break;
    default: return nullptr;
    }
    return objects[index];
}

HGDIOBJ default_memory_bitmap() {
    HGDIOBJ& bitmap = sys().default_memory_bitmap;
    if (!bitmap) {
        auto b = std::make_unique<BitmapObject>();
        b->surface = Surface(1, 1, 0xFF000000u);
        b->bits_per_pixel = 1;
        bitmap = make_stock(std::move(b));
    }
    return bitmap;
}
