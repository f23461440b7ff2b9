// Drawing text: DrawTextA and DrawTextW, TextOutA and measuring, over realised fonts, clipped like every GDI drawing.
#include <algorithm>

#include "platform/gdi/drawing.h"
#include "platform/text/font_realise.h"
#include "platform/kernel/gbk.h"
#include "platform/kernel/out_of_memory.h"
#include "platform/text/text_layout.h"
#include "platform/win32.h"

namespace {

RealisedFont* selected_font(DcObject* dc) {
    FontObject* f = font_object(dc->font);
    return f ? &realise_font(f->log) : nullptr;
}

// Nothing when the text cannot be converted: the call fails rather than draw or measure an empty text.
std::optional<std::u32string> text_of(LPCSTR text, int count) {
    if (!text) return std::u32string();
    return gbk_to_utf32(count < 0 ? std::string(text) : std::string(text, size_t(count)));
}

std::optional<std::u32string> text_of(LPCWSTR text, int count) {
    if (!text) return std::u32string();
    return utf16_to_utf32(count < 0 ? std::u16string(text) : std::u16string(text, size_t(count)));
}

// Coverage-weighted mean of one channel, rounded: t / 255 without a division.
uint32_t mix(uint32_t under, uint32_t over, unsigned coverage, int shift) {
    uint32_t t = ((over >> shift) & 0xFF) * coverage + ((under >> shift) & 0xFF) * (255 - coverage) + 128;
    return ((t + (t >> 8)) >> 8) << shift;
}

// The under pixel's alpha is kept.
uint32_t blend(uint32_t under, uint32_t over, unsigned coverage) {
    return (under & 0xFF000000u) | mix(under, over, coverage, 16) | mix(under, over, coverage, 8) |
           mix(under, over, coverage, 0);
}

void blend_span(uint32_t* out, const uint8_t* coverage, int count, uint32_t colour) {
    for (int i = 0; i < count; ++i) {
        unsigned a = coverage[i];
        if (a == 255)
            out[i] = colour;
        else if (a)
            out[i] = blend(out[i], colour, a);
    }
}

// A monochrome bitmap has no shades to smooth edges with: a pixel is the glyph's where it covers half.
void cover_span(uint32_t* out, const uint8_t* coverage, int count, uint32_t colour) {
    for (int i = 0; i < count; ++i)
        if (coverage[i] >= 128) out[i] = colour;
}

// Pen and baseline in DC coordinates.
void draw_glyph(DrawTarget& target, const Glyph& g, int pen, int baseline, uint32_t colour) {
    if (g.coverage.empty()) return;
    int left = pen + target.origin.x + g.left, top = baseline + target.origin.y - g.top;
    RECT box{left, top, left + g.width, top + g.rows};
    for (const RECT& c : target.clip.rects()) {
        RECT r = rect_intersection(c, box);
        if (rect_empty(r)) continue;
        auto span = target.monochrome ? cover_span : blend_span;
        for (int y = r.top; y < r.bottom; ++y)
            span(target.surface->row(y) + r.left,
                 g.coverage.data() + size_t(y - top) * size_t(g.width) + (r.left - left), r.right - r.left, colour);
        note_drawn(target, r);
    }
}

// One line with its top left at (x, y) in DC coordinates, in the DC's colours and background mode.
void draw_line(DrawTarget& target, RealisedFont& font, const PreparedText& text, const TextLine& line, int x, int y) {
    DcObject* dc = target.dc;
    TextPixels colours = text_pixels(dc->text_colour, dc->bk_colour, target.monochrome);
    if (dc->bk_mode == OPAQUE)
        fill_clipped(target, RECT{x, y, x + line.width, y + font.height()}, solid_pixels(colours.background));
    uint32_t colour = colours.text;
    int pen = x, baseline = y + font.baseline();
    auto underline = std::lower_bound(text.underlined.begin(), text.underlined.end(), line.begin);
    char32_t previous = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
        char32_t c = text.chars[i];
        if (is_control_character(c)) continue;
        if (previous) pen += font.kerning(previous, c);
        previous = c;
        const Glyph& g = font.glyph(c);
        draw_glyph(target, g, pen, baseline, colour);
        if (underline != text.underlined.end() && *underline == i) {
            int top = baseline + font.underline_offset();
            fill_clipped(target, RECT{pen, top, pen + g.advance, top + font.underline_thickness()},
                         solid_pixels(colour));
            ++underline;
        }
        pen += g.advance;
    }
}

int line_left(const RECT& r, int width, UINT format) {
    if (format & DT_CENTER) return r.left + (r.right - r.left - width) / 2;
    if (format & DT_RIGHT) return r.right - width;
    return r.left;
}

int empty_line_height(HDC dc, LPRECT rect) {
    DrawTarget target;
    if (!rect || !draw_target(dc, &target)) return 0;
    RealisedFont* font = selected_font(target.dc);
    return font ? font->height() : 0;
}

int draw_text(HDC dc, const std::u32string& text, LPRECT rect, UINT format) {
    DrawTarget target;
    if (!rect || !draw_target(dc, &target)) return 0;
    RealisedFont* font = selected_font(target.dc);
    if (!font) return 0;
    // Empty text is one empty line, as Windows answers; its rectangle is as high as a line only when
    // it is a single line.
    if (text.empty()) {
        if (format & DT_CALCRECT) {
            rect->right = rect->left;
            rect->bottom = rect->top + (format & DT_SINGLELINE ? font->height() : 0);
        }
        return font->height();
    }
    bool single = (format & DT_SINGLELINE) != 0;
    PreparedText prepared = prepare_text(text, !(format & DT_NOPREFIX));
    std::vector<TextLine> lines =
        lay_out_lines(*font, prepared.chars, single, (format & DT_WORDBREAK) != 0, rect->right - rect->left);
    int line_height = font->height();
    int height = int(lines.size()) * line_height;

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines) widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    // As on Windows, vertical placement applies to single lines only.
    int top = rect->top;
    if (single && (format & DT_VCENTER))
        top = rect->top + (rect->bottom - rect->top - line_height) / 2;
    else if (single && (format & DT_BOTTOM))
        top = rect->bottom - line_height;

    if (!(format & DT_NOCLIP))
        target.clip = target.clip.intersected(RegionData(rect_offset(*rect, target.origin.x, target.origin.y)));
    for (size_t i = 0; i < lines.size(); ++i)
        draw_line(target, *font, prepared, lines[i], line_left(*rect, lines[i].width, format),
                  top + int(i) * line_height);
    return single && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top + height : height;
}

BOOL text_out(HDC dc, int x, int y, LPCSTR text, int count) {
    DrawTarget target;
    if ((!text && count > 0) || count < 0 || !draw_target(dc, &target)) return FALSE;
    RealisedFont* font = selected_font(target.dc);
    if (!font) return FALSE;
    if (count == 0) return TRUE;
    std::optional<std::u32string> chars = text_of(text, count);
    if (!chars) return FALSE;
    PreparedText prepared = prepare_text(*chars, false);
    TextLine line{0, prepared.chars.size(), measure(*font, prepared.chars, 0, prepared.chars.size())};
    draw_line(target, *font, prepared, line, x, y);
    return TRUE;
}

BOOL text_extent(HDC dc, LPCSTR text, int count, SIZE* size) {
    DcObject* object = dc_object(dc);
    RealisedFont* font = object ? selected_font(object) : nullptr;
    if (!font || count < 0 || !size || (count > 0 && !text)) return FALSE;
    if (count == 0) {
        *size = SIZE{0, 0};
        return TRUE;
    }
    std::optional<std::u32string> converted = text_of(text, count);
    if (!converted) return FALSE;
    std::u32string chars = prepare_text(*converted, false).chars;
    size->cx = measure(*font, chars, 0, chars.size());
    size->cy = font->height();
    return TRUE;
}

}  // namespace

// Any negative count runs to the terminator. The two differ on nothing, as on Windows: DrawTextA draws
// nothing for a zero count, nor for NULL with a count, and an empty line for NULL to its terminator;
// DrawTextW nothing for NULL, and for a zero count an empty line that leaves the rectangle as it was.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
    if (count == 0 || (!text && count > 0)) return 0;
    return or_on_no_memory(0, [&] {
        std::optional<std::u32string> chars = text_of(text, count);
        return chars ? draw_text(dc, *chars, rect, format) : 0;
    });
}

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
    if (!text) return 0;
    if (count == 0) return empty_line_height(dc, rect);
    return or_on_no_memory(0, [&] {
        std::optional<std::u32string> chars = text_of(text, count);
        return chars ? draw_text(dc, *chars, rect, format) : 0;
    });
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    return or_on_no_memory(BOOL(FALSE), [&] { return text_out(dc, x, y, text, count); });
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
    return or_on_no_memory(BOOL(FALSE), [&] { return text_extent(dc, text, count, size); });
}
