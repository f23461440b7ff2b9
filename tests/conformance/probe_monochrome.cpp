// Monochrome bitmaps: what brushes, text and DIB bits leave in them (brushes dithered, text and DIB
// colours made black or white), blits between colour and monochrome DCs with every kind of raster
// operation, PatBlt's operations and extents, and what GetPixel and GetDIBits read back.
#include "tests/conformance/probe_trace.h"

#include <cstdint>
#include <vector>

namespace {

constexpr COLORREF black = 0x000000, white = 0xFFFFFF;

// A bitmap compatible with a fresh memory DC is monochrome.
HBITMAP monochrome_bitmap(int width, int height) {
    HDC fresh = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(fresh, width, height);
    DeleteDC(fresh);
    return bitmap;
}

HBITMAP colour_bitmap(int width, int height) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// A memory DC holding a bitmap of its own until it goes.
struct Canvas {
    Canvas(HBITMAP b, int w, int h) : bitmap(b), width(w), height(h) {
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas() {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HBITMAP bitmap;
    int width, height;
    HDC dc;
    HGDIOBJ old;
};

void fill(HDC dc, COLORREF colour, RECT r) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void paint_row(HDC dc, const std::vector<COLORREF>& colours) {
    for (size_t x = 0; x < colours.size(); ++x) fill(dc, colours[x], RECT{int(x), 0, int(x) + 1, 1});
}

// A monochrome row as bits, left first: 1 white, 0 black, ? anything else.
std::string bits_of(HDC dc, int y, int width) {
    std::string text;
    for (int x = 0; x < width; ++x) {
        COLORREF p = GetPixel(dc, x, y);
        text += p == black ? '0' : p == white ? '1' : '?';
    }
    return text;
}

void set_bits(HDC dc, const char* bits) {
    for (int x = 0; bits[x]; ++x) PatBlt(dc, x, 0, 1, 1, bits[x] == '1' ? WHITENESS : BLACKNESS);
}

std::string colours_of(HDC dc, int y, int width) {
    std::string text;
    for (int x = 0; x < width; ++x) {
        char one[16];
        std::snprintf(one, sizeof one, "%s%06lx", x ? " " : "", static_cast<unsigned long>(GetPixel(dc, x, y)));
        text += one;
    }
    return text;
}

// The 8x8 block at the top left, one row of bits each.
std::string block_of(HDC dc) {
    std::string text;
    for (int y = 0; y < 8; ++y) text += (y ? " " : "") + bits_of(dc, y, 8);
    return text;
}

int whites_in_block(HDC dc) {
    int count = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) count += GetPixel(dc, x, y) == white;
    return count;
}

struct Rop {
    const char* name;
    DWORD code;
};

const Rop rops[] = {
    {"SRCCOPY", SRCCOPY},
    {"SRCAND", SRCAND},
    {"SRCPAINT", SRCPAINT},
    {"SRCINVERT", SRCINVERT},
    {"NOTSRCCOPY", NOTSRCCOPY},
    {"SRCERASE", SRCERASE},
    {"NOTSRCERASE", NOTSRCERASE},
    {"MERGECOPY", MERGECOPY},
    {"MERGEPAINT", MERGEPAINT},
    {"PATCOPY", PATCOPY},
    {"PATPAINT", PATPAINT},
    {"PATINVERT", PATINVERT},
    {"DSTINVERT", DSTINVERT},
    {"BLACKNESS", BLACKNESS},
    {"WHITENESS", WHITENESS},
    // Only the operation's index byte counts: a code without its low word, and one that names no
    // operation of its own (pattern, source and destination mixed: (P ^ D) & S ^ P).
    {"SRCCOPY bare", 0x00CC0000},
    {"PSDPXAX", 0x00B8074A},
};

void brushes() {
    trace("-- brushes on a monochrome bitmap");
    Canvas mono(monochrome_bitmap(24, 16), 24, 16);
    // Black and white stay; other colours are dithered by their brightness in an 8x8 pattern.
    for (COLORREF c : {black, white, COLORREF(0x808080), COLORREF(0x7F7F7F), COLORREF(0xC0C0C0), COLORREF(0x404040),
                       COLORREF(0xFEFEFE), COLORREF(0xFDFDFD), COLORREF(0x0000FF), COLORREF(0x00FF00),
                       COLORREF(0xFF0000), COLORREF(0xFF00FF)}) {
        PatBlt(mono.dc, 0, 0, 24, 16, BLACKNESS);
        fill(mono.dc, c, RECT{0, 0, 8, 8});
        trace("FillRect %06lx: %s", static_cast<unsigned long>(c), block_of(mono.dc).c_str());
    }
    // How many of the 64 pixels each level of grey, red, green and blue turns white.
    for (COLORREF unit : {COLORREF(0x010101), COLORREF(0x000001), COLORREF(0x000100), COLORREF(0x010000)}) {
        std::string counts;
        for (int level = 0; level < 256; ++level) {
            PatBlt(mono.dc, 0, 0, 8, 8, BLACKNESS);
            fill(mono.dc, unit * COLORREF(level), RECT{0, 0, 8, 8});
            counts += (level ? " " : "") + std::to_string(whites_in_block(mono.dc));
        }
        trace("whites by level of %06lx: %s", static_cast<unsigned long>(unit), counts.c_str());
    }
    // The pattern is fixed to the bitmap, not to the rectangle.
    PatBlt(mono.dc, 0, 0, 24, 16, BLACKNESS);
    fill(mono.dc, 0x0000FF, RECT{3, 2, 19, 12});
    for (int y = 0; y < 12; y += 3) trace("red from (3,2), row %d: %s", y, bits_of(mono.dc, y, 20).c_str());
    for (int stock : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH}) {
        RECT block{0, 0, 8, 8};
        FillRect(mono.dc, &block, static_cast<HBRUSH>(GetStockObject(stock)));
        trace("stock brush %d: %s", stock, block_of(mono.dc).c_str());
    }
    HRGN region = CreateRectRgn(0, 0, 8, 8);
    HBRUSH grey = CreateSolidBrush(0x808080);
    PatBlt(mono.dc, 0, 0, 8, 8, WHITENESS);
    BOOL filled = FillRgn(mono.dc, region, grey);
    trace("FillRgn grey=%d: %s", filled, block_of(mono.dc).c_str());
    HGDIOBJ old_brush = SelectObject(mono.dc, grey);
    BOOL patterned = PatBlt(mono.dc, 0, 0, 8, 8, PATCOPY);
    trace("PatBlt(PATCOPY) grey=%d: %s", patterned, block_of(mono.dc).c_str());
    SelectObject(mono.dc, old_brush);
    DeleteObject(grey);
    DeleteObject(region);

    HDC fresh = CreateCompatibleDC(nullptr);
    fill(fresh, 0x00FFFF, RECT{0, 0, 1, 1});
    COLORREF yellow = GetPixel(fresh, 0, 0);
    fill(fresh, white, RECT{0, 0, 1, 1});
    trace("the 1x1 of a new DC: yellow %06lx white %06lx", static_cast<unsigned long>(yellow),
          static_cast<unsigned long>(GetPixel(fresh, 0, 0)));
    DeleteDC(fresh);
}

// What the DC's colours become in a monochrome bitmap: the background of an opaque line, and the
// glyphs (seen on black and on white, drawn transparently).
void text_colours_on(HDC dc, COLORREF text, COLORREF background) {
    SetTextColor(dc, text);
    SetBkColor(dc, background);
    SetBkMode(dc, OPAQUE);
    PatBlt(dc, 0, 0, 40, 20, BLACKNESS);
    TextOutA(dc, 0, 0, " ", 1);
    COLORREF on_black = GetPixel(dc, 0, 0);
    PatBlt(dc, 0, 0, 40, 20, WHITENESS);
    TextOutA(dc, 0, 0, " ", 1);
    COLORREF on_white = GetPixel(dc, 0, 0);
    SetBkMode(dc, TRANSPARENT);
    std::string glyphs;
    for (DWORD ground : {BLACKNESS, WHITENESS}) {
        PatBlt(dc, 0, 0, 40, 20, ground);
        TextOutA(dc, 0, 0, "WM", 2);
        int whites = 0, blacks = 0, others = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                COLORREF p = GetPixel(dc, x, y);
                (p == white ? whites : p == black ? blacks : others) += 1;
            }
        glyphs += ground == BLACKNESS ? "on black:" : " on white:";
        glyphs += whites && ground == BLACKNESS ? " white" : "";
        glyphs += blacks && ground == WHITENESS ? " black" : "";
        glyphs += others ? " other colours" : "";
    }
    trace("text %06lx on %06lx: background %06lx/%06lx, glyphs %s", static_cast<unsigned long>(text),
          static_cast<unsigned long>(background), static_cast<unsigned long>(on_black),
          static_cast<unsigned long>(on_white), glyphs.c_str());
}

void text() {
    trace("-- text in a monochrome bitmap");
    Canvas mono(monochrome_bitmap(40, 20), 40, 20);
    struct Pair {
        COLORREF text, background;
    };
    // Black and white stay; a background of another colour becomes the opposite of a black or white
    // text colour, else the nearer of the two; a text colour of another colour becomes the opposite of
    // the background's, or the same where both colours are one.
    for (Pair p : {Pair{black, white}, Pair{white, black}, Pair{black, black}, Pair{0x0000FF, 0x00FF00},
                   Pair{0x0000FF, 0x0000FF}, Pair{0x0000FF, 0x0000FE}, Pair{0xC0C0C0, 0x404040},
                   Pair{0x404040, 0xC0C0C0}, Pair{0x808080, 0x808080}, Pair{black, 0x202020}, Pair{white, 0xF0F0F0},
                   Pair{0x010101, black}, Pair{0xFEFEFE, white}, Pair{0x123456, 0xFF00FF}, Pair{0x123456, 0x7F7F80},
                   Pair{0x123456, 0x7F8080}, Pair{0x00FFFF, 0x00FFFF}})
        text_colours_on(mono.dc, p.text, p.background);
    // DrawTextA the same way, its prefix underline in the text colour.
    SetTextColor(mono.dc, 0x00FFFF);
    SetBkColor(mono.dc, 0x0000FF);
    SetBkMode(mono.dc, OPAQUE);
    PatBlt(mono.dc, 0, 0, 40, 20, BLACKNESS);
    RECT r{0, 0, 40, 20};
    int height = DrawTextA(mono.dc, " &W", -1, &r, DT_SINGLELINE);
    int whites = 0, others = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            COLORREF p = GetPixel(mono.dc, x, y);
            whites += p == white && y < height;
            others += p != white && p != black;
        }
    trace("DrawTextA yellow on red: drew=%d background %06lx, white pixels in the line=%d, other colours=%d",
          height > 0, static_cast<unsigned long>(GetPixel(mono.dc, 0, 0)), whites > 0, others);
}

void dib_bits() {
    trace("-- DIB bits into a monochrome bitmap");
    const uint32_t bits[] = {0x7F7F7F, 0x808080, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                             0xFF00FF, 0x807F7F, 0x80807F, 0x80FF00, 0x000001, 0xFFFFFE};
    int count = int(sizeof bits / sizeof bits[0]);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), count, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC fresh = CreateCompatibleDC(nullptr);
    for (HDC dc : {HDC(nullptr), fresh}) {
        HBITMAP bitmap = CreateDIBitmap(dc, &info.bmiHeader, CBM_INIT, bits, &info, DIB_RGB_COLORS);
        HGDIOBJ old = SelectObject(fresh, bitmap);
        trace("CreateDIBitmap(%s): %s", dc ? "memory DC" : "0", bits_of(fresh, 0, count).c_str());
        SelectObject(fresh, old);
        // Read back as 32-bit DIB bits: the words of a two-colour table, whole.
        std::vector<uint32_t> back(size_t(count), 0xDEADBEEF);
        int rows = GetDIBits(fresh, bitmap, 0, 1, back.data(), &info, DIB_RGB_COLORS);
        std::string words;
        for (uint32_t w : back) words += " " + std::to_string(w == 0 ? 0 : w == 0xFFFFFF ? 1 : -1);
        trace("GetDIBits=%d words (0: 0x00000000, 1: 0x00ffffff):%s", rows, words.c_str());
        // Without bits, the header is filled in with the bitmap's own format.
        BITMAPINFO asked{};
        asked.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        int answered = GetDIBits(fresh, bitmap, 0, 1, nullptr, &asked, DIB_RGB_COLORS);
        const BITMAPINFOHEADER& h = asked.bmiHeader;
        trace("GetDIBits(no bits)=%d %ldx%ld planes=%u bits=%u compression=%lu size=%lu", answered != 0,
              long(h.biWidth), long(h.biHeight), unsigned(h.biPlanes), unsigned(h.biBitCount),
              static_cast<unsigned long>(h.biCompression), static_cast<unsigned long>(h.biSizeImage));
        DeleteObject(bitmap);
    }
    DeleteDC(fresh);
}

// The destination row the blit leaves, as bits for a monochrome destination and colours otherwise.
std::string row_of(const Canvas& c) {
    BITMAP bm{};
    GetObjectA(c.bitmap, sizeof bm, &bm);
    return bm.bmBitsPixel == 1 ? bits_of(c.dc, 0, c.width) : colours_of(c.dc, 0, c.width);
}

// Eight pixels meet every combination of pattern, source and destination bit where all three are
// monochrome: destination 00110011, source 00001111, and a grey brush, whose first row is 01010101.
void blits() {
    const std::vector<COLORREF> colour_source{0x0000FF, 0x00FF00, black, white, 0x336699, 0x336699, 0x336699, 0x336699};
    const std::vector<COLORREF> colour_destination{0x80C040, 0x80C040, 0x3366CC, 0x3366CC,
                                                   0x80C040, 0x80C040, 0x3366CC, 0x3366CC};
    Canvas mono_from(monochrome_bitmap(8, 1), 8, 1);
    set_bits(mono_from.dc, "00001111");
    Canvas colour_from(colour_bitmap(8, 1), 8, 1);
    paint_row(colour_from.dc, colour_source);
    // Colour to monochrome: the source DC's background colour is white, all else black.
    SetBkColor(colour_from.dc, 0x336699);
    // Monochrome to colour: the destination DC's text colour for black, its background colour for white.
    // The source DC's own colours play no part.
    SetTextColor(mono_from.dc, 0x654321);
    SetBkColor(mono_from.dc, 0x123456);
    struct Pairing {
        const char* name;
        const Canvas* from;
        bool mono_to;
    };
    for (Pairing pairing :
         {Pairing{"monochrome to colour", &mono_from, false}, Pairing{"colour to monochrome", &colour_from, true},
          Pairing{"monochrome to monochrome", &mono_from, true}, Pairing{"colour to colour", &colour_from, false}}) {
        trace("-- %s", pairing.name);
        for (const Rop& rop : rops) {
            Canvas to(pairing.mono_to ? monochrome_bitmap(8, 1) : colour_bitmap(8, 1), 8, 1);
            if (pairing.mono_to)
                set_bits(to.dc, "00110011");
            else
                paint_row(to.dc, colour_destination);
            SetTextColor(to.dc, 0x0000FF);
            SetBkColor(to.dc, 0x00FF00);
            HGDIOBJ old_brush = SelectObject(to.dc, CreateSolidBrush(pairing.mono_to ? 0x808080 : 0xFF0000));
            BOOL ok = BitBlt(to.dc, 0, 0, 8, 1, pairing.from->dc, 0, 0, rop.code);
            DeleteObject(SelectObject(to.dc, old_brush));
            trace("%s=%d: %s", rop.name, ok, row_of(to).c_str());
        }
    }
    trace("-- colour to monochrome by the source's background colour");
    Canvas mono_to(monochrome_bitmap(8, 1), 8, 1);
    for (COLORREF background : {white, black, COLORREF(0x0000FF), COLORREF(0x336699), COLORREF(0x336698)}) {
        SetBkColor(colour_from.dc, background);
        BitBlt(mono_to.dc, 0, 0, 8, 1, colour_from.dc, 0, 0, SRCCOPY);
        trace("background %06lx: %s", static_cast<unsigned long>(background), bits_of(mono_to.dc, 0, 8).c_str());
    }
}

void pattern_blits() {
    trace("-- PatBlt and BitBlt without a source");
    for (bool mono : {true, false}) {
        for (const Rop& rop : rops) {
            Canvas to(mono ? monochrome_bitmap(8, 1) : colour_bitmap(8, 1), 8, 1);
            if (mono)
                set_bits(to.dc, "00110011");
            else
                paint_row(to.dc, {0x80C040, 0x80C040, 0x3366CC, 0x3366CC, 0x80C040, 0x80C040, 0x3366CC, 0x3366CC});
            HGDIOBJ old_brush = SelectObject(to.dc, CreateSolidBrush(mono ? 0x808080 : 0xFF0000));
            BOOL patterned = PatBlt(to.dc, 0, 0, 4, 1, rop.code);
            BOOL sourceless = BitBlt(to.dc, 4, 0, 4, 1, nullptr, 0, 0, rop.code);
            DeleteObject(SelectObject(to.dc, old_brush));
            trace("%s %s: PatBlt=%d BitBlt(no source)=%d: %s", mono ? "monochrome" : "colour", rop.name, patterned,
                  sourceless, row_of(to).c_str());
        }
    }
    trace("-- extents");
    Canvas mono(monochrome_bitmap(6, 3), 6, 3);
    Canvas source(monochrome_bitmap(6, 3), 6, 3);
    PatBlt(source.dc, 0, 0, 6, 3, WHITENESS);
    struct Extent {
        int x, y, width, height;
    };
    for (Extent e : {Extent{4, 1, -2, -1}, Extent{1, 2, 3, -2}, Extent{1, 1, 0, 2}, Extent{5, 0, -6, 3}}) {
        PatBlt(mono.dc, 0, 0, 6, 3, BLACKNESS);
        BOOL patterned = PatBlt(mono.dc, e.x, e.y, e.width, e.height, WHITENESS);
        std::string after_patblt = bits_of(mono.dc, 0, 6) + " " + bits_of(mono.dc, 1, 6) + " " + bits_of(mono.dc, 2, 6);
        PatBlt(mono.dc, 0, 0, 6, 3, BLACKNESS);
        BOOL blitted = BitBlt(mono.dc, e.x, e.y, e.width, e.height, source.dc, 1, 1, SRCCOPY);
        trace("(%d,%d) %dx%d: PatBlt=%d %s BitBlt=%d %s %s %s", e.x, e.y, e.width, e.height, patterned,
              after_patblt.c_str(), blitted, bits_of(mono.dc, 0, 6).c_str(), bits_of(mono.dc, 1, 6).c_str(),
              bits_of(mono.dc, 2, 6).c_str());
    }
}

}  // namespace

void run_probe() {
    brushes();
    text();
    dib_bits();
    blits();
    pattern_blits();
}
