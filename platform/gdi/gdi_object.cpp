// The GDI object table: GDI handles live in the layer's handle table, so stale or foreign handles are detected,
// never dereferenced; deleting objects and describing them.
#include "platform/gdi/gdi_object.h"

#include "platform/system_state.h"
#include "platform/win32.h"

HGDIOBJ gdi_insert(std::unique_ptr<GdiObject> object) {
    return reinterpret_cast<HGDIOBJ>(sys().gdi_objects.insert(std::move(object)));
}

GdiObject* gdi_lookup(HGDIOBJ handle) { return sys().gdi_objects.find(reinterpret_cast<uintptr_t>(handle)); }

void gdi_erase(HGDIOBJ handle) { sys().gdi_objects.erase(reinterpret_cast<uintptr_t>(handle)); }

size_t gdi_live_object_count() {
    size_t count = 0;
    sys().gdi_objects.for_each([&](const GdiObject& object) { count += !object.stock; });
    return count;
}

namespace {

bool selected_into_a_dc(HGDIOBJ object) {
    bool selected = false;
    sys().gdi_objects.for_each([&](const GdiObject& o) {
        if (o.kind != GdiKind::dc) return;
        const auto& dc = static_cast<const DcObject&>(o);
        selected |= dc.bitmap == object || dc.brush == object || dc.pen == object || dc.font == object;
    });
    return selected;
}

}  // namespace

BOOL DeleteObject(HGDIOBJ object) {
    GdiObject* o = gdi_lookup(object);
    if (!o) return FALSE;
    if (o->kind == GdiKind::dc) return DeleteDC(reinterpret_cast<HDC>(object));
    if (o->stock) return TRUE;
    // Windows refuses to delete what a DC still draws with.
    if (selected_into_a_dc(object)) return FALSE;
    gdi_erase(object);
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
    GdiObject* o = gdi_lookup(object);
    if (!o) return 0;
    if (o->kind == GdiKind::bitmap) {
        auto* b = static_cast<BitmapObject*>(o);
        if (!buffer) return sizeof(BITMAP);
        if (size < int(sizeof(BITMAP))) return 0;
        BITMAP bm{0, b->surface.width, b->surface.height, 0, 1, WORD(b->bits_per_pixel), nullptr};
        bm.bmWidthBytes = b->bits_per_pixel == 1 ? ((b->surface.width + 15) / 16) * 2 : b->surface.width * 4;
        *static_cast<BITMAP*>(buffer) = bm;
        return sizeof(BITMAP);
    }
    if (o->kind == GdiKind::brush) {
        if (!buffer) return sizeof(LOGBRUSH);
        if (size < int(sizeof(LOGBRUSH))) return 0;
        auto* b = static_cast<BrushObject*>(o);
        *static_cast<LOGBRUSH*>(buffer) = LOGBRUSH{b->hollow ? BS_NULL : BS_SOLID, b->hollow ? 0 : b->colour, 0};
        return sizeof(LOGBRUSH);
    }
    if (o->kind == GdiKind::font) {
        if (!buffer) return sizeof(LOGFONTA);
        if (size < int(sizeof(LOGFONTA))) return 0;
        *static_cast<LOGFONTA*>(buffer) = static_cast<FontObject*>(o)->log;
        return sizeof(LOGFONTA);
    }
    return 0;
}

DWORD GetObjectType(HGDIOBJ object) {
    GdiObject* o = gdi_lookup(object);
    if (!o) return 0;
    switch (o->kind) {
    case GdiKind::dc: return static_cast<DcObject*>(o)->memory ? OBJ_MEMDC : OBJ_DC;
    case GdiKind::bitmap: return OBJ_BITMAP;
    case GdiKind::brush: return OBJ_BRUSH;
    case GdiKind::pen: return OBJ_PEN;
    case GdiKind::font: return OBJ_FONT;
    case GdiKind::region: return OBJ_REGION;
    }
    return 0;
}
