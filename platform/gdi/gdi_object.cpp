// GDI handles live in the layer's handle table, so stale or foreign handles are detected, never dereferenced.
#include "platform/gdi/gdi_object.h"

#include "platform/system_state.h"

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
