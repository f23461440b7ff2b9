// GDI handles are numbers into one table, so stale or foreign handles are detected, never dereferenced.
#include "platform/gdi_object.h"

#include <unordered_map>

namespace {

struct GdiTable {
    std::unordered_map<uintptr_t, std::unique_ptr<GdiObject>> objects;
    uintptr_t next = 0x20000;
};

GdiTable& table() {
    static GdiTable t;
    return t;
}

}  // namespace

HGDIOBJ gdi_insert(std::unique_ptr<GdiObject> object) {
    GdiTable& t = table();
    uintptr_t value = (t.next += 4);
    t.objects.emplace(value, std::move(object));
    return reinterpret_cast<HGDIOBJ>(value);
}

GdiObject* gdi_lookup(HGDIOBJ handle) {
    auto& objects = table().objects;
    auto it = objects.find(reinterpret_cast<uintptr_t>(handle));
    return it == objects.end() ? nullptr : it->second.get();
}

void gdi_erase(HGDIOBJ handle) { table().objects.erase(reinterpret_cast<uintptr_t>(handle)); }

size_t gdi_live_object_count() {
    size_t count = 0;
    for (const auto& [value, object] : table().objects)
        if (!object->stock) ++count;
    return count;
}
