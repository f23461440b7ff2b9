// Ternary raster operations over clipped surface rectangles, with the common ones done as fills and copies.
#include "platform/gdi/raster_operation.h"

#include <algorithm>

#include "platform/win32.h"

namespace {

// Bit by bit, as the index's truth table says, on GDI's words, alpha byte and all (WHITENESS sets it);
// a monochrome surface holds only black and white.
uint32_t apply(uint8_t index, uint32_t p, uint32_t s, uint32_t d, bool monochrome) {
    p = flip_gdi_alpha(p);
    s = flip_gdi_alpha(s);
    d = flip_gdi_alpha(d);
    uint32_t out = 0;
    for (unsigned i = 0; i < 8; ++i)
        if (index & (1u << i)) out |= (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    return monochrome ? 0xFF000000u | (out & 0xFFFFFFu) : flip_gdi_alpha(out);
}

bool uses_destination(uint8_t index) { return (((index >> 1) ^ index) & 0x55) != 0; }
bool uses_pattern(uint8_t index) { return (((index >> 4) ^ index) & 0x0F) != 0; }

// The DC's brush made ready for the target's format; false for a hollow brush (or none), which paints
// nothing.
bool target_brush(const DrawTarget& target, BrushPixels* out) {
    BrushObject* brush = brush_object(target.dc->brush);
    if (!brush || brush->hollow) return false;
    *out = brush_pixels(brush->colour, target.monochrome);
    return true;
}

// Neither source nor destination: the operation is a fill with what it makes of the pattern.
void raster_fill(DrawTarget& target, const RECT& area, uint8_t index, const BrushPixels& pattern) {
    BrushPixels fill = pattern;
    for (auto& row : fill.rows)
        for (uint32_t& p : row) p = apply(index, p, 0, 0, target.monochrome);
    fill_clipped(target, rect_offset(area, -target.origin.x, -target.origin.y), fill);
}

// One pass of an operation that reads the source or the destination, over the clipped rectangles.
struct RasterPass {
    DrawTarget& target;
    uint8_t index;
    const BlitSource* source;
    const Surface* from;  // the source's pixels, or a copy of them when they are the target's
    BrushPixels pattern;
    bool plain_copy;

    void row(int y, LONG left, LONG right) const {
        uint32_t* out = target.surface->row(y);
        const uint32_t* in = from ? from->row(y + source->dy) : nullptr;
        // A copy within one format moves the words whole, alpha and all.
        if (plain_copy) {
            std::copy_n(in + (left + source->dx), right - left, out + left);
            return;
        }
        for (int x = left; x < right; ++x) {
            uint32_t s = in ? source->convert(in[x + source->dx]) : 0;
            out[x] = apply(index, pattern.at(x - target.origin.x, y - target.origin.y), s, out[x], target.monochrome);
        }
    }
};

}  // namespace

void raster_clipped(DrawTarget& target, const RECT& area, uint8_t index, const BlitSource* source) {
    BrushPixels pattern = solid_pixels(0);
    if (uses_pattern(index) && !target_brush(target, &pattern)) return;
    if (!source && !uses_destination(index)) {
        raster_fill(target, area, index, pattern);
        return;
    }
    const Surface* from = source ? source->surface : nullptr;
    Surface copy;
    if (from == target.surface) {  // overlapping blits read what was there before
        copy = *from;
        from = &copy;
    }
    bool plain_copy = source && index == 0xCC && source->convert.kind == SourceConversion::Kind::none;
    const RasterPass pass{target, index, source, from, pattern, plain_copy};
    for (const RECT& c : target.clip.rects()) {
        RECT r = rect_intersection(c, area);
        if (rect_empty(r)) continue;
        for (int y = r.top; y < r.bottom; ++y) pass.row(y, r.left, r.right);
        note_drawn(target, r);
    }
}
