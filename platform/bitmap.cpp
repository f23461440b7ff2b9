// Bitmaps and block transfers between DCs, clipped on the destination and bounded by the source.
#include <algorithm>

#include "platform/drawing.h"
#include "platform/out_of_memory.h"
#include "platform/win32.h"

HBITMAP bitmap_of_surface(Surface surface, int bits_per_pixel) {
    return or_on_no_memory(HBITMAP(nullptr), [&] {
        auto b = std::make_unique<BitmapObject>();
        b->surface = std::move(surface);
        b->bits_per_pixel = bits_per_pixel;
        return gdi_insert(std::move(b));
    });
}

namespace {

HBITMAP new_bitmap(int width, int height, int bits_per_pixel) {
    return or_on_no_memory(HBITMAP(nullptr),
                           [&] { return bitmap_of_surface(Surface(width, height, 0xFF000000u), bits_per_pixel); });
}

bool is_monochrome_memory_dc(HDC handle) {
    DcObject* dc = dc_object(handle);
    if (!dc || !dc->memory) return false;
    BitmapObject* b = bitmap_object(dc->bitmap);
    return b && b->bits_per_pixel == 1;
}

// Copies DIB rows of 24 or 32 bits into a surface, bottom-up unless the height is negative. The DIB may
// be of another size than the bitmap: what overlaps is copied, bottom-up lines counting from the bottom.
// A monochrome bitmap takes each colour as the nearer of black and white (a tie is black).
uint32_t nearest_monochrome(uint32_t pixel) {
    unsigned sum = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF);
    return sum * 2 > 3 * 255 ? 0xFFFFFFFFu : 0xFF000000u;
}

bool copy_dib(Surface& surface, const BITMAPINFOHEADER& h, const void* bits, bool monochrome) {
    if (h.biCompression != BI_RGB || (h.biBitCount != 32 && h.biBitCount != 24) || h.biWidth <= 0) return false;
    int height = std::abs(h.biHeight);
    bool top_down = h.biHeight < 0;
    int width = std::min(int(h.biWidth), surface.width);
    size_t stride = ((size_t(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    const auto* src = static_cast<const uint8_t*>(bits);
    for (int line = 0; line < height; ++line) {  // in memory order
        int y = top_down ? line : surface.height - 1 - line;
        if (y < 0 || y >= surface.height) continue;
        const uint8_t* row = src + stride * size_t(line);
        uint32_t* out = surface.row(y);
        for (int x = 0; x < width; ++x) {
            if (h.biBitCount == 32) {
                const uint8_t* p = row + 4 * x;
                out[x] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
            } else {
                const uint8_t* p = row + 3 * x;
                out[x] = 0xFF000000u | uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            }
            if (monochrome) out[x] = nearest_monochrome(out[x]);
        }
    }
    return true;
}

uint32_t rop_fill_pixel(DcObject* dc, DWORD rop, bool* ok) {
    *ok = true;
    if (rop == BLACKNESS) return 0xFF000000u;
    if (rop == WHITENESS) return 0xFFFFFFFFu;
    if (rop == PATCOPY) {
        BrushObject* brush = brush_object(dc->brush);
        if (brush && !brush->hollow) return pixel_from_colorref(brush->colour);
    }
    *ok = false;
    return 0;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // Windows makes no bitmap compatible with no DC.
    if (width < 0 || height < 0 || !dc_object(dc)) return nullptr;
    if (width == 0 || height == 0) return new_bitmap(1, 1, 1);
    if (size_t(width) * size_t(height) > (size_t(1) << 28)) return nullptr;
    // Compatible with a fresh memory DC means compatible with its monochrome bitmap, as on Windows.
    return new_bitmap(width, height, is_monochrome_memory_dc(dc) ? 1 : 32);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT) {
    if (!header || header->biWidth <= 0 || header->biHeight == 0) return nullptr;
    int width = header->biWidth, height = std::abs(header->biHeight);
    if (size_t(width) * size_t(height) > (size_t(1) << 28)) return nullptr;
    // Without a DC, or with a fresh memory DC, the bitmap is monochrome, as on Windows.
    bool monochrome = !dc || is_monochrome_memory_dc(dc);
    HBITMAP handle = new_bitmap(width, height, monochrome ? 1 : 32);
    if (!handle) return nullptr;
    if ((init & CBM_INIT) && bits && info &&
        !copy_dib(bitmap_object(handle)->surface, info->bmiHeader, bits, monochrome)) {
        DeleteObject(handle);
        return nullptr;
    }
    return handle;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT) {
    BitmapObject* b = bitmap_object(bitmap);
    if (!b || !info) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits) {
        h.biWidth = b->surface.width;
        h.biHeight = b->surface.height;
        h.biPlanes = 1;
        h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD(b->surface.width * b->surface.height * 4);
        return 1;
    }
    if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth != b->surface.width) return 0;
    int height = std::abs(h.biHeight);
    bool top_down = h.biHeight < 0;
    auto* out = static_cast<uint32_t*>(bits);
    UINT copied = 0;
    for (UINT i = 0; i < lines && int(start + i) < height && int(start + i) < b->surface.height; ++i, ++copied) {
        int src_y = top_down ? int(start + i) : b->surface.height - 1 - int(start + i);
        std::copy_n(b->surface.row(src_y), b->surface.width, out + size_t(i) * size_t(b->surface.width));
    }
    return int(copied);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    DrawTarget target;
    if (!draw_target(handle, &target)) return FALSE;
    bool ok = false;
    uint32_t pixel = rop_fill_pixel(target.dc, rop, &ok);
    if (!ok) return FALSE;
    RECT r{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
    fill_clipped(target, r, pixel);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
    if (rop != SRCCOPY) return PatBlt(dest, x, y, width, height, rop);
    DrawTarget to, from;
    if (!draw_target(dest, &to) || !draw_target(src, &from)) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;
    RECT area = rect_offset(RECT{x, y, x + width, y + height}, to.origin.x, to.origin.y);
    // Source pixels exist only inside the source surface; the rest of the destination is left alone.
    int dx = (src_x + from.origin.x) - area.left, dy = (src_y + from.origin.y) - area.top;
    RECT source_bounds = rect_offset(from.surface->bounds(), -dx, -dy);
    area = rect_intersection(area, source_bounds);
    if (rect_empty(area)) return TRUE;
    const Surface* source = from.surface;
    Surface copy;
    if (from.surface == to.surface) {
        copy = *from.surface;
        source = &copy;
    }
    for (const RECT& c : to.clip.rects()) {
        RECT r = rect_intersection(c, area);
        if (rect_empty(r)) continue;
        for (int row = r.top; row < r.bottom; ++row)
            std::copy_n(source->row(row + dy) + (r.left + dx), r.right - r.left, to.surface->row(row) + r.left);
        note_drawn(to, r);
    }
    return TRUE;
}
