// Bitmaps and block transfers between DCs, clipped on the destination and bounded by the source; what
// the transfer does to each pixel is its raster operation's (raster_operation.h).
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gdi/drawing.h"
#include "platform/kernel/out_of_memory.h"
#include "platform/gdi/raster_operation.h"
#include "platform/gdi/stock_objects.h"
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
// A monochrome bitmap takes each colour as the nearer of black and white.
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
        if (h.biBitCount == 32) {
            // Blue, green, red, unused: a surface's word as it stands in memory.
            static_assert(std::endian::native == std::endian::little);
            std::memcpy(out, row, size_t(width) * 4);
            std::transform(out, out + width, out, flip_gdi_alpha);
        } else {
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = row + 3 * x;
                out[x] = 0xFF000000u | uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
            }
        }
        if (monochrome) std::transform(out, out + width, out, nearest_monochrome);
    }
    return true;
}

// A blit's rectangle from its corner and extents: a negative extent runs back from the corner's pixel,
// which stays inside.
RECT blit_rect(int x, int y, int width, int height) {
    RECT r{x, y, x + width, y + height};
    if (width < 0) r = RECT{x + width + 1, r.top, x + 1, r.bottom};
    if (height < 0) r = RECT{r.left, y + height + 1, r.right, y + 1};
    return r;
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // Nothing to hold is the stock 1x1 monochrome bitmap, whatever the DC; otherwise Windows makes no
    // bitmap compatible with no DC.
    if (width == 0 || height == 0) return static_cast<HBITMAP>(default_memory_bitmap());
    if (width < 0 || height < 0 || !dc_object(dc)) return nullptr;
    if (size_t(width) * size_t(height) > (size_t(1) << 28)) return nullptr;
    // Compatible with a fresh memory DC means compatible with its monochrome bitmap, as on Windows.
    return new_bitmap(width, height, is_monochrome_memory_dc(dc) ? 1 : 32);
}

HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info,
                       UINT) {
    if (!header || header->biWidth <= 0 || header->biHeight == 0) return nullptr;
    int width = header->biWidth, height = std::abs(header->biHeight);
    if (size_t(width) * size_t(height) > (size_t(1) << 28)) return nullptr;
    if (dc && !dc_object(dc)) return nullptr;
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

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT) {
    BitmapObject* b = bitmap_object(bitmap);
    if (!dc_object(dc) || !b || !info) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits) {
        h.biWidth = b->surface.width;
        h.biHeight = b->surface.height;
        h.biPlanes = 1;
        h.biBitCount = WORD(b->bits_per_pixel);
        h.biCompression = BI_RGB;
        size_t stride = (size_t(b->surface.width) * size_t(b->bits_per_pixel) + 31) / 32 * 4;
        h.biSizeImage = DWORD(stride * size_t(b->surface.height));
        return 1;
    }
    if (h.biBitCount != 32 || h.biCompression != BI_RGB || h.biWidth != b->surface.width) return 0;
    int height = std::abs(h.biHeight);
    bool top_down = h.biHeight < 0;
    auto* out = static_cast<uint32_t*>(bits);
    UINT copied = 0;
    for (UINT i = 0; i < lines && int(start + i) < height && int(start + i) < b->surface.height; ++i, ++copied) {
        int src_y = top_down ? int(start + i) : b->surface.height - 1 - int(start + i);
        uint32_t* line = out + size_t(i) * size_t(b->surface.width);
        std::copy_n(b->surface.row(src_y), b->surface.width, line);
        // A monochrome bitmap's pixels read back as the words of its colour table, black and white.
        if (b->bits_per_pixel == 1)
            for (int x = 0; x < b->surface.width; ++x) line[x] &= 0xFFFFFFu;
        else
            std::transform(line, line + b->surface.width, line, flip_gdi_alpha);
    }
    return int(copied);
}

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    uint8_t index = rop_index(rop);
    DrawTarget target;
    if (rop_uses_source(index) || !draw_target(handle, &target)) return FALSE;
    RECT area = rect_offset(blit_rect(x, y, width, height), target.origin.x, target.origin.y);
    raster_clipped(target, area, index, nullptr);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
    uint8_t index = rop_index(rop);
    if (!rop_uses_source(index)) return PatBlt(dest, x, y, width, height, rop);
    DrawTarget to, from;
    if (!draw_target(dest, &to) || !draw_target(src, &from)) return FALSE;
    RECT area = rect_offset(blit_rect(x, y, width, height), to.origin.x, to.origin.y);
    RECT source_area = rect_offset(blit_rect(src_x, src_y, width, height), from.origin.x, from.origin.y);
    BlitSource source;
    source.surface = from.surface;
    source.dx = source_area.left - area.left;
    source.dy = source_area.top - area.top;
    source.convert =
        source_conversion(from.monochrome, from.dc->bk_colour, to.monochrome, to.dc->text_colour, to.dc->bk_colour);
    // Source pixels exist only inside the source surface; the rest of the destination is left alone.
    area = rect_intersection(area, rect_offset(from.surface->bounds(), -source.dx, -source.dy));
    if (!rect_empty(area)) raster_clipped(to, area, index, &source);
    return TRUE;
}
