// Icons and cursors: the system's standard ones and the program's own, parsed from .ico/.cur data.
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "platform/gdi/bitmap_format.h"
#include "platform/user/error_icon.h"
#include "platform/gdi/gdi_object.h"
#include "platform/kernel/out_of_memory.h"
#include "platform/user/resource_table.h"
#include "platform/system_state.h"
#include "platform/win32.h"

namespace {

IconObject* icon_object(HICON handle) { return sys().icons.find(reinterpret_cast<uintptr_t>(handle)); }

HICON insert_icon(std::unique_ptr<IconObject> object) {
    return reinterpret_cast<HICON>(sys().icons.insert(std::move(object)));
}

uint16_t u16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t u32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Decodes one DIB image of an .ico/.cur file: colour (1 or 32 bits) followed by the AND mask.
bool decode_dib(const unsigned char* data, size_t size, CursorImage* out) {
    if (size < 40 || u32(data) < 40) return false;
    int32_t width = int32_t(u32(data + 4));
    int32_t height = int32_t(u32(data + 8)) / 2;  // colour and mask stacked
    int bits = u16(data + 14);
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || (bits != 1 && bits != 32)) return false;
    size_t header = u32(data);
    size_t palette = bits == 1 ? 8 : 0;
    size_t colour_stride = ((size_t(width) * bits + 31) / 32) * 4;
    size_t mask_stride = ((size_t(width) + 31) / 32) * 4;
    size_t needed = header + palette + colour_stride * height + mask_stride * height;
    if (needed > size) return false;
    const unsigned char* colours = data + header + palette;
    const unsigned char* mask = colours + colour_stride * height;
    out->width = width;
    out->height = height;
    out->monochrome = bits == 1;
    out->colour = Surface(width, height, 0);
    out->and_mask.assign(size_t(width) * height, 0);
    out->xor_mask.assign(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        int src_row = height - 1 - y;  // bottom-up
        for (int x = 0; x < width; ++x) {
            size_t i = size_t(y) * width + x;
            bool transparent = (mask[src_row * mask_stride + x / 8] >> (7 - x % 8)) & 1;
            out->and_mask[i] = transparent;
            if (bits == 1) {
                bool set = (colours[src_row * colour_stride + x / 8] >> (7 - x % 8)) & 1;
                const unsigned char* entry = data + header + (set ? 4 : 0);
                out->xor_mask[i] = set;
                out->colour.row(y)[x] =
                    0xFF000000u | uint32_t(entry[0]) | uint32_t(entry[1]) << 8 | uint32_t(entry[2]) << 16;
            } else {
                const unsigned char* p = colours + src_row * colour_stride + 4 * x;
                out->colour.row(y)[x] = u32(p);
            }
        }
    }
    return true;
}

bool is_png(const unsigned char* image, size_t length) { return length >= 4 && std::memcmp(image, "\x89PNG", 4) == 0; }

// The entry of an .ico or .cur file whose width is nearest the one wanted (0: the first), the larger of
// two as near, as the system picks; images stored as PNG are left out, since only bitmaps are decoded.
const unsigned char* nearest_entry(const unsigned char* data, size_t size, int count, int wanted) {
    const unsigned char* best = nullptr;
    int best_distance = 0, best_width = 0;
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = data + 6 + 16 * size_t(i);
        uint32_t length = u32(entry + 8), offset = u32(entry + 12);
        if (offset > size || length > size - offset || is_png(data + offset, length)) continue;
        int width = entry[0] ? entry[0] : 256;
        if (wanted <= 0) return entry;
        int distance = std::abs(width - wanted);
        if (!best || distance < best_distance || (distance == best_distance && width > best_width)) {
            best = entry;
            best_distance = distance;
            best_width = width;
        }
    }
    return best;
}

// Reads an .ico or .cur file, taking the image nearest in size to the one wanted.
bool decode_icon_file(const unsigned char* data, size_t size, bool cursor, int wanted, CursorImage* out) {
    if (size < 6 || u16(data) != 0 || u16(data + 2) != (cursor ? 2 : 1)) return false;
    int count = u16(data + 4);
    if (count < 1 || size < 6 + 16 * size_t(count)) return false;
    const unsigned char* entry = nearest_entry(data, size, count, wanted);
    if (!entry) return false;
    uint32_t length = u32(entry + 8), offset = u32(entry + 12);
    if (!decode_dib(data + offset, length, out)) return false;
    out->hotspot = cursor ? POINT{u16(entry + 4), u16(entry + 6)} : POINT{out->width / 2, out->height / 2};
    return true;
}

// Box-filtered scaling with premultiplied alpha, as the system shrinks a big icon image.
Surface scale_image(const Surface& src, int width, int height) {
    if (src.width == width && src.height == height) return src;
    Surface out(width, height, 0);
    for (int y = 0; y < height; ++y) {
        int y0 = y * src.height / height, y1 = std::max(y0 + 1, (y + 1) * src.height / height);
        for (int x = 0; x < width; ++x) {
            int x0 = x * src.width / width, x1 = std::max(x0 + 1, (x + 1) * src.width / width);
            uint64_t a = 0, r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx, ++n) {
                    uint32_t p = src.at(sx, sy);
                    uint32_t pa = p >> 24;
                    a += pa;
                    r += ((p >> 16) & 0xFF) * pa;
                    g += ((p >> 8) & 0xFF) * pa;
                    b += (p & 0xFF) * pa;
                }
            uint32_t oa = uint32_t(a / n);
            uint32_t orr = a ? uint32_t(r / a) : 0, og = a ? uint32_t(g / a) : 0, ob = a ? uint32_t(b / a) : 0;
            out.row(y)[x] = oa << 24 | orr << 16 | og << 8 | ob;
        }
    }
    return out;
}

const EmbeddedResource* find_resource(const char* type, LPCSTR name) {
    for (size_t i = 0; i < embedded_resource_count; ++i) {
        const EmbeddedResource& r = embedded_resources[i];
        if (std::strcmp(r.type, type) != 0) continue;
        if (IS_INTRESOURCE(name) ? (!r.name && r.id == LOWORD(reinterpret_cast<ULONG_PTR>(name)))
                                 : (r.name && strcasecmp(r.name, name) == 0))
            return &r;
    }
    return nullptr;
}

// The system's cursors are numbered 32512 to 32516 and 32640 to 32651; other numbers name none.
bool is_system_cursor_id(unsigned id) { return (id >= 32512 && id <= 32516) || (id >= 32640 && id <= 32651); }

HCURSOR system_cursor(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    unsigned id = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    if (!is_system_cursor_id(id)) return nullptr;
    auto& cache = sys().system_cursors;
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    // Only the arrow is drawn by the display itself; any other system cursor shows as the arrow too.
    auto object = std::make_unique<IconObject>();
    object->is_cursor = true;
    object->standard_arrow = true;
    HICON handle = insert_icon(std::move(object));
    if (handle) cache.emplace(id, handle);
    return handle;
}

// The system's icons (IDI_APPLICATION to IDI_SHIELD) exist, one shared handle each; of their pictures the
// layer draws only the error icon's, the others are transparent 32x32 images.
HICON system_icon(LPCSTR name) {
    if (!IS_INTRESOURCE(name)) return nullptr;
    unsigned id = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    if (id < 32512 || id > 32518) return nullptr;
    auto& cache = sys().system_icons;
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    auto object = std::make_unique<IconObject>();
    object->shared = true;
    object->image.colour = name == IDI_ERROR ? error_icon_image(GetSystemMetrics(SM_CXICON)) : Surface(32, 32, 0);
    object->image.width = object->image.colour.width;
    object->image.height = object->image.colour.height;
    if (name == IDI_ERROR) object->image.monochrome = false;
    HICON handle = insert_icon(std::move(object));
    if (handle) cache.emplace(id, handle);
    return handle;
}

// Resource names compare without regard to case; numbered ones by their number.
std::string resource_key(LPCSTR name) {
    // Appended rather than "#" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) about that insert.
    if (IS_INTRESOURCE(name)) return std::string("#").append(std::to_string(LOWORD(reinterpret_cast<ULONG_PTR>(name))));
    std::string key = name;
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

HANDLE load_program_image(LPCSTR name, bool cursor, int cx, int cy, bool shared) {
    const EmbeddedResource* r = find_resource(cursor ? "CURSOR" : "ICON", name);
    if (!r) return nullptr;
    auto key = std::make_tuple(cursor, resource_key(name), cx, cy);
    if (shared) {
        auto it = sys().shared_images.find(key);
        if (it != sys().shared_images.end()) return it->second;
    }
    auto object = std::make_unique<IconObject>();
    object->is_cursor = cursor;
    object->shared = shared;
    if (!decode_icon_file(r->data, r->size, cursor, cx, &object->image)) return nullptr;
    if (!cursor) object->resource = r;
    if (!cursor && cx > 0 && cy > 0) {
        object->image.colour = scale_image(object->image.colour, cx, cy);
        object->image.width = cx;
        object->image.height = cy;
        object->image.hotspot = POINT{cx / 2, cy / 2};
    }
    HICON handle = insert_icon(std::move(object));
    if (shared && handle) sys().shared_images.emplace(key, handle);
    return handle;
}

// The AND mask of the image's size (white where the screen shows through), for a monochrome cursor with the
// XOR image below it.
Surface and_xor_mask(const IconObject& o, int width, int height, bool monochrome) {
    const CursorImage& image = o.image;
    const uint32_t white = 0xFFFFFFFFu, black = 0xFF000000u;
    Surface and_xor(width, monochrome ? 2 * height : height, image.width ? black : white);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            size_t i = size_t(y) * image.width + x;
            // An icon may be scaled, which keeps only its colour image: its alpha is the mask then.
            bool transparent = o.is_cursor ? image.and_mask[i] != 0 : (image.colour.row(y)[x] >> 24) == 0;
            and_xor.row(y)[x] = transparent ? white : black;
            if (monochrome) and_xor.row(height + y)[x] = image.xor_mask[i] ? white : black;
        }
    return and_xor;
}

// The bitmaps GetIconInfo gives its caller to delete, both of the image's size: the AND mask (white
// where the screen shows through) and the colour image; a monochrome cursor has no colour bitmap, its
// mask holding the XOR image below the AND mask. The standard arrow, which the display draws itself,
// is a transparent monochrome cursor of the system's cursor size.
bool icon_bitmaps(const IconObject& o, HBITMAP* mask, HBITMAP* colour) {
    const CursorImage& image = o.image;
    int width = image.width ? image.width : GetSystemMetrics(SM_CXCURSOR);
    int height = image.height ? image.height : GetSystemMetrics(SM_CYCURSOR);
    bool monochrome = o.is_cursor && image.monochrome;
    Surface and_xor, colours;
    bool made = or_on_no_memory(false, [&] {
        and_xor = and_xor_mask(o, width, height, monochrome);
        if (!monochrome) colours = image.width ? image.colour : Surface(width, height, 0);
        return true;
    });
    if (!made) return false;
    *mask = bitmap_of_surface(std::move(and_xor), 1);
    if (!*mask) return false;
    if (monochrome) return true;
    // The image's alpha is the bitmap's own, as GDI's words hold it.
    std::transform(colours.pixels.begin(), colours.pixels.end(), colours.pixels.begin(), flip_gdi_alpha);
    *colour = bitmap_of_surface(std::move(colours), 32);
    if (*colour) return true;
    DeleteObject(*mask);
    return false;
}

}  // namespace

const CursorImage* cursor_image(HCURSOR cursor) {
    IconObject* o = icon_object(cursor);
    return o && o->is_cursor && !o->standard_arrow ? &o->image : nullptr;
}

const Surface* icon_image(HICON icon) {
    IconObject* o = icon_object(icon);
    return o && !o->is_cursor ? &o->image.colour : nullptr;
}

std::vector<Surface> icon_sizes_for_desktop(HICON icon) {
    static constexpr int sizes[] = {16, 32, 48, 64, 128, 256};
    std::vector<Surface> images;
    IconObject* o = icon_object(icon);
    if (!o || o->is_cursor) return images;
    for (int size : sizes) {
        CursorImage decoded;
        if (!o->resource || !decode_icon_file(o->resource->data, o->resource->size, false, size, &decoded) ||
            decoded.width < size)
            continue;
        images.push_back(scale_image(decoded.colour, size, size));
    }
    if (images.empty()) images.push_back(o->image.colour);
    return images;
}

// Without memory for the image (the error icon is drawn, the program's decoded and scaled) the call
// gives no handle.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    return or_on_no_memory(HCURSOR(nullptr), [&] {
        if (!instance) return system_cursor(name);
        return static_cast<HCURSOR>(load_program_image(name, true, 0, 0, true));
    });
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    return or_on_no_memory(HICON(nullptr), [&] {
        if (!instance) return system_icon(name);
        return static_cast<HICON>(load_program_image(name, false, 32, 32, true));
    });
}

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    bool shared = (flags & LR_SHARED) != 0;
    return or_on_no_memory(HANDLE(nullptr), [&]() -> HANDLE {
        if (type == IMAGE_CURSOR) return instance ? load_program_image(name, true, 0, 0, shared) : system_cursor(name);
        if (type == IMAGE_ICON && instance) return load_program_image(name, false, cx ? cx : 32, cy ? cy : 32, shared);
        return nullptr;
    });
}

BOOL DestroyIcon(HICON icon) {
    IconObject* o = icon_object(icon);
    if (!o) return FALSE;
    // The cursor on the screen is not destroyed now, and the call fails; one of the program's own goes
    // when another cursor replaces it.
    if (icon == sys().cursor) {
        o->destroy_when_replaced = !o->shared;
        return FALSE;
    }
    if (!o->shared) sys().icons.erase(reinterpret_cast<uintptr_t>(icon));
    return TRUE;
}

void cursor_replaced(HCURSOR cursor) {
    IconObject* o = icon_object(cursor);
    if (o && o->destroy_when_replaced) sys().icons.erase(reinterpret_cast<uintptr_t>(cursor));
}

BOOL DestroyCursor(HCURSOR cursor) { return DestroyIcon(cursor); }

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    IconObject* o = icon_object(icon);
    if (!o || !info) return FALSE;
    HBITMAP mask = nullptr, colour = nullptr;
    if (!icon_bitmaps(*o, &mask, &colour)) return FALSE;
    *info = ICONINFO{!o->is_cursor, DWORD(o->image.hotspot.x), DWORD(o->image.hotspot.y), mask, colour};
    return TRUE;
}
