// Where a DC draws: its surface and clip; every drawing call fills and blends through here, clipped.
#include "platform/gdi/drawing.h"

#include <algorithm>

#include "platform/win32.h"

bool draw_target(HDC handle, DrawTarget* target) {
    DcObject* dc = dc_object(handle);
    if (!dc) return false;
    target->dc = dc;
    RegionData clip = dc->system_clip;
    if (dc->has_app_clip) clip = clip.intersected(dc->app_clip);
    if (dc->memory) {
        BitmapObject* bitmap = bitmap_object(dc->bitmap);
        if (!bitmap) return false;
        target->surface = &bitmap->surface;
        target->origin = POINT{0, 0};
        target->monochrome = bitmap->bits_per_pixel == 1;
        clip = clip.intersected(RegionData(bitmap->surface.bounds()));
    } else {
        Surface* surface = dc->host ? dc->host->surface(dc->hwnd) : nullptr;
        if (!surface) return false;
        target->surface = surface;
        target->origin = dc->origin;
        clip.offset(dc->origin.x, dc->origin.y);
        clip = clip.intersected(RegionData(surface->bounds()));
    }
    target->clip = clip;
    return true;
}

void note_drawn(DrawTarget& target, const RECT& r) {
    if (target.dc->memory || rect_empty(r)) return;
    target.dc->dirty = rect_union(target.dc->dirty, r);
}

void fill_clipped(DrawTarget& target, const RECT& dc_rect, const BrushPixels& brush) {
    RECT area = rect_offset(dc_rect, target.origin.x, target.origin.y);
    for (const RECT& c : target.clip.rects()) {
        RECT r = rect_intersection(c, area);
        if (rect_empty(r)) continue;
        // Through a pointer range: stores into the rows cannot then be taken as changing the bounds, and the
        // fill goes several pixels at a time.
        const int width = r.right - r.left;
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = target.surface->row(y);
            if (brush.uniform) {
                std::fill_n(row + r.left, width, brush.rows[0][0]);
                continue;
            }
            for (int x = r.left; x < r.right; ++x) row[x] = brush.at(x - target.origin.x, y - target.origin.y);
        }
        note_drawn(target, r);
    }
}

void blend_clipped(DrawTarget& target, POINT dc_at, const Surface& image) {
    RECT area = rect_offset(image.bounds(), dc_at.x + target.origin.x, dc_at.y + target.origin.y);
    for (const RECT& c : target.clip.rects()) {
        RECT r = rect_intersection(c, area);
        if (rect_empty(r)) continue;
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = target.surface->row(y);
            const uint32_t* from = image.row(y - area.top) - area.left;
            for (int x = r.left; x < r.right; ++x) {
                uint32_t over = from[x], under = row[x], alpha = over >> 24;
                uint32_t mixed = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    uint32_t o = (over >> shift) & 0xFF, u = (under >> shift) & 0xFF;
                    mixed |= ((o * alpha + u * (255 - alpha) + 127) / 255) << shift;
                }
                row[x] = target.monochrome ? nearest_monochrome(mixed) : mixed;
            }
        }
        note_drawn(target, r);
    }
}

HDC insert_dc(std::unique_ptr<DcObject> dc) {
    dc->brush = GetStockObject(WHITE_BRUSH);
    dc->pen = GetStockObject(BLACK_PEN);
    dc->font = GetStockObject(SYSTEM_FONT);
    return reinterpret_cast<HDC>(gdi_insert(std::move(dc)));
}

void flush_drawn(DcObject* dc) {
    if (dc->memory || !dc->host || rect_empty(dc->dirty)) return;
    dc->host->drawn(dc->hwnd, dc->dirty);
    dc->dirty = RECT{0, 0, 0, 0};
}
