// GDI: memory DCs and what they hold, bitmaps (compatible, DIB, with and without a DC), brushes,
// solid fills and blits read back pixel by pixel, colours and modes, clipping, object types, and
// every call with handles that are none (null, destroyed, of another kind).
#include "tests/conformance/probe_trace.h"

#include <cstdint>
#include <vector>

namespace {

// GetObjectA answers the number of bytes it wrote, so only a full BITMAP record counts as success.
// Null, a destroyed handle or an object of another kind gives "none", and a live 8 by 6 bitmap at
// 32 bits gives "8x6 32bpp".
std::string bitmap_text(HBITMAP bitmap) {
    BITMAP bm{};
    if (!bitmap || GetObjectA(bitmap, sizeof bm, &bm) != int(sizeof bm)) return "none";
    char text[64];
    std::snprintf(text, sizeof text, "%ldx%ld %ubpp", long(bm.bmWidth), long(bm.bmHeight), unsigned(bm.bmBitsPixel));
    return text;
}

// The text is the COLORREF in hex, which holds blue, green, red from the high byte down: RGB(255,
// 0, 0) prints as 0000ff and RGB(0, 0, 255) as ff0000. A point outside the bitmap or a bad DC
// gives CLR_INVALID, printed as ffffffff.
std::string pixel(HDC dc, int x, int y) {
    char text[16];
    std::snprintf(text, sizeof text, "%06lx", static_cast<unsigned long>(GetPixel(dc, x, y)));
    return text;
}

// A negative height asks for rows from the top down, a positive one for rows from the bottom up.
// The fields left at zero are valid for BI_RGB, and at 32 bits there is no colour table, so a
// plain BITMAPINFO has room enough.
BITMAPINFOHEADER header(int width, int height, int bits) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bits);
    h.biCompression = BI_RGB;
    return h;
}

void type_of(const char* what, HGDIOBJ object) {
    trace("GetObjectType(%s)=%lu", what, static_cast<unsigned long>(GetObjectType(object)));
}

// Gives a COLORREF the type that %06lx takes. run_probe has a local bitmap of the same name that
// hides this function, so the casts are written out there.
unsigned long colour(COLORREF c) { return static_cast<unsigned long>(c); }

// Every call of the GDI rows with handles that are none: null, destroyed, or of another kind. Each
// call is made before its line is printed, as the order of a call's arguments is the compiler's.
void handles_that_are_none() {
    trace("-- handles that are none");
    HDC screen = GetDC(nullptr);
    // This DC and its 4x4 bitmap are the valid partner in each round: they are the source or
    // target of blits whose other end is the handle under test, and the surface on which bad
    // brushes and regions are tried.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    // Serves twice: as the live DC passed where an object belongs, and as the DC into which the
    // bad objects are selected, so that a selection that did succeed would not disturb the bitmap
    // held by dc.
    HDC other = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HRGN region = CreateRectRgn(0, 0, 2, 2);
    HDC dead_dc = CreateCompatibleDC(nullptr);
    DeleteDC(dead_dc);
    HBITMAP dead_bitmap = CreateCompatibleBitmap(screen, 1, 1);
    DeleteObject(dead_bitmap);
    HBRUSH dead_brush = CreateSolidBrush(0);
    DeleteObject(dead_brush);
    HRGN dead_region = CreateRectRgn(0, 0, 1, 1);
    DeleteObject(dead_region);
    struct Case {
        const char* name;
        HDC dc;
        HBITMAP bitmap;
        HBRUSH brush;
        HRGN region;
    };
    // Of another kind: a live brush where a DC belongs, a live DC where an object does.
    const Case cases[] = {
        {"null", nullptr, nullptr, nullptr, nullptr},
        {"destroyed", dead_dc, dead_bitmap, dead_brush, dead_region},
        {"of another kind", reinterpret_cast<HDC>(brush), reinterpret_cast<HBITMAP>(other),
         reinterpret_cast<HBRUSH>(other), reinterpret_cast<HRGN>(other)},
    };
    // Four columns by four rows at 32 bits make 16 values, the size of the buffer below, and rows
    // of that depth need no padding. The same header describes the bitmap to be created and the
    // pixels to be read.
    BITMAPINFO info{};
    info.bmiHeader = header(4, -4, 32);
    std::vector<uint32_t> bits(16);
    RECT one{0, 0, 1, 1};
    SIZE size{};
    for (const Case& c : cases) {
        bool selected = SelectObject(c.dc, brush) != nullptr;
        bool current = GetCurrentObject(c.dc, OBJ_BRUSH) != nullptr;
        RECT box{};
        int clip_box = GetClipBox(c.dc, &box);
        int clip = SelectClipRgn(c.dc, region);
        int caps = GetDeviceCaps(c.dc, BITSPIXEL);
        // In the last round this handle is the live brush, and the calls further down still draw
        // with it. The brush has to outlive being passed to DeleteDC and ReleaseDC for those
        // results to mean anything.
        BOOL deleted = DeleteDC(c.dc);
        int released = ReleaseDC(nullptr, c.dc);
        trace(
            "%s DC: SelectObject=%d GetCurrentObject=%d GetClipBox=%d SelectClipRgn=%d GetDeviceCaps=%d DeleteDC=%d "
            "ReleaseDC=%d",
            c.name, selected, current, clip_box, clip, caps, deleted, released);
        COLORREF text = SetTextColor(c.dc, 0);
        COLORREF background = SetBkColor(c.dc, 0);
        int mode = SetBkMode(c.dc, OPAQUE);
        int got_mode = GetBkMode(c.dc);
        // From here to the end of the round this local hides the helper pixel(), which is why the
        // colour of the filled pixel is read below with GetPixel itself.
        COLORREF pixel = GetPixel(c.dc, 0, 0);
        trace("%s DC colours: SetTextColor=%06lx SetBkColor=%06lx SetBkMode=%d GetBkMode=%d GetPixel=%06lx", c.name,
              colour(text), colour(background), mode, got_mode, colour(pixel));
        COLORREF got_text = GetTextColor(c.dc);
        trace_excluded("Wine's GetTextColor answers 0 for a DC that is none; Windows documents CLR_INVALID",
                       "%s DC: GetTextColor=%06lx", c.name, colour(got_text));
        BOOL region_filled = FillRgn(c.dc, region, brush);
        BOOL patterned = PatBlt(c.dc, 0, 0, 1, 1, PATCOPY);
        BOOL blitted_to = BitBlt(c.dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY);
        BOOL blitted_from = BitBlt(dc, 0, 0, 1, 1, c.dc, 0, 0, SRCCOPY);
        BOOL pattern_from = BitBlt(dc, 0, 0, 1, 1, c.dc, 0, 0, PATCOPY);
        BOOL text_out = TextOutA(c.dc, 0, 0, "a", 1);
        RECT r{0, 0, 10, 10};
        int drawn = DrawTextA(c.dc, "a", 1, &r, 0);
        BOOL measured = GetTextExtentPoint32A(c.dc, "a", 1, &size);
        trace(
            "%s DC drawing: FillRgn=%d PatBlt=%d BitBlt(to)=%d BitBlt(from)=%d BitBlt(from, PATCOPY)=%d TextOutA=%d "
            "DrawTextA=%d GetTextExtentPoint32A=%d",
            c.name, region_filled, patterned, blitted_to, blitted_from, pattern_from, text_out, drawn, measured);
        HDC made_dc = CreateCompatibleDC(c.dc);
        HBITMAP made_compatible = CreateCompatibleBitmap(c.dc, 2, 2);
        // Without CBM_INIT only the header is used, for the size, so the bits and their
        // description may be null.
        HBITMAP made_dib = CreateDIBitmap(c.dc, &info.bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
        int read = GetDIBits(c.dc, bitmap, 0, 4, bits.data(), &info, DIB_RGB_COLORS);
        // Null is the screen for the first three.
        trace("%s DC to make from: CreateCompatibleDC=%d CreateCompatibleBitmap=%d CreateDIBitmap=%d GetDIBits=%d",
              c.name, made_dc != nullptr, made_compatible != nullptr, made_dib != nullptr, read);
        DeleteDC(made_dc);
        DeleteObject(made_compatible);
        DeleteObject(made_dib);
        int filled = FillRect(c.dc, &one, brush);
        trace_excluded("Wine's FillRect answers TRUE whatever the DC; Windows fails on a DC that is none",
                       "%s DC: FillRect=%d", c.name, filled);

        // Only whether the answer is nonzero is kept. For a bitmap or brush that answer is the
        // object held before, while for a region SelectObject answers a complexity code and not a
        // handle.
        bool bitmap_selected = SelectObject(other, c.bitmap) != nullptr;
        bool brush_selected = SelectObject(other, c.brush) != nullptr;
        bool region_selected = SelectObject(other, c.region) != nullptr;
        BITMAP bm{};
        LOGBRUSH lb{};
        int bitmap_record = GetObjectA(c.bitmap, sizeof bm, &bm);
        int brush_record = GetObjectA(c.brush, sizeof lb, &lb);
        int bits_read = GetDIBits(dc, c.bitmap, 0, 4, bits.data(), &info, DIB_RGB_COLORS);
        // Blackens the whole 4x4 bitmap first, so the colour read at 0,0 tells whether the
        // FillRect with the brush under test painted. If it painted nothing the colour stays
        // 000000, whatever an earlier call left there.
        PatBlt(dc, 0, 0, 4, 4, BLACKNESS);
        int rect_filled = FillRect(dc, &one, c.brush);
        COLORREF filled_with = GetPixel(dc, 0, 0);
        BOOL filled_by_brush = FillRgn(dc, region, c.brush);
        BOOL filled_in_region = FillRgn(dc, c.region, brush);
        // A region that is none is refused and the clip stays; null takes the clip away.
        SelectClipRgn(dc, region);
        // The 2x2 clip set just before makes the outcomes differ: if the region is refused the box
        // read below stays 0,0 to 2,2, and if null removes the clip it grows to the bitmap's 0,0
        // to 4,4.
        int clipped = SelectClipRgn(dc, c.region);
        RECT kept{};
        GetClipBox(dc, &kept);
        trace(
            "%s objects: SelectObject bitmap=%d brush=%d region=%d GetObjectA bitmap=%d brush=%d GetDIBits=%d "
            "FillRect=%d with %06lx FillRgn brush=%d region=%d SelectClipRgn=%d clip %s",
            c.name, bitmap_selected, brush_selected, region_selected, bitmap_record, brush_record, bits_read,
            rect_filled, colour(filled_with), filled_by_brush, filled_in_region, clipped, rect_text(kept).c_str());
        // Takes the clip away so that the next round's blits and its blackening reach all of the
        // bitmap again.
        SelectClipRgn(dc, nullptr);
    }
    // The DC's first bitmap goes back in before the 4x4 one is deleted, because a bitmap still
    // selected into a DC is not deleted at that moment.
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteDC(other);
    DeleteObject(brush);
    DeleteObject(region);
    ReleaseDC(nullptr, screen);
}

}  // namespace

void run_probe() {
    trace("-- memory DC");
    // A new memory DC holds a monochrome bitmap of one pixel. A bitmap made compatible with the DC
    // in that state is monochrome too, so the one that is drawn on later is made from the screen's
    // DC instead.
    HDC memory = CreateCompatibleDC(nullptr);
    trace("CreateCompatibleDC(0)=%d holds %s", memory != nullptr,
          bitmap_text(static_cast<HBITMAP>(GetCurrentObject(memory, OBJ_BITMAP))).c_str());
    trace("compatible with it: %s", bitmap_text(CreateCompatibleBitmap(memory, 3, 2)).c_str());
    HBITMAP screen_like = CreateCompatibleBitmap(nullptr, 3, 2);
    trace("CreateCompatibleBitmap(0)=%s", bitmap_text(screen_like).c_str());
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 8, 6);
    trace("compatible with the screen: %s", bitmap_text(colour).c_str());
    trace("zero size: %s", bitmap_text(CreateCompatibleBitmap(screen, 0, 5)).c_str());
    ReleaseDC(nullptr, screen);

    trace("-- DIB bitmaps");
    BITMAPINFOHEADER h32 = header(2, -2, 32);
    // Each value is 0x00RRGGBB, the reverse of the order in a COLORREF. Where full colour is kept,
    // 0x00123456 is read back through pixel() as 563412. As the height is -2, the first two values
    // are the top row.
    const uint32_t bits32[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00123456};
    BITMAPINFO info32{};
    info32.bmiHeader = h32;
    HBITMAP dib = CreateDIBitmap(memory, &h32, CBM_INIT, bits32, &info32, DIB_RGB_COLORS);
    trace("CreateDIBitmap(memory DC)=%s", bitmap_text(dib).c_str());
    HBITMAP dib_null = CreateDIBitmap(nullptr, &h32, CBM_INIT, bits32, &info32, DIB_RGB_COLORS);
    trace("CreateDIBitmap(0)=%s", bitmap_text(dib_null).c_str());
    trace("CreateDIBitmap(no header)=%d",
          CreateDIBitmap(memory, nullptr, 0, nullptr, nullptr, DIB_RGB_COLORS) != nullptr);

    trace("-- select and read back");
    // The 1x1 bitmap that comes back is kept in old. It is selected again further down whenever
    // the 8x6 bitmap has to be out of the DC, for GetDIBits and for deletion.
    HGDIOBJ old = SelectObject(memory, colour);
    trace("SelectObject gave the 1x1: %s", bitmap_text(static_cast<HBITMAP>(old)).c_str());
    trace("holds %s", bitmap_text(static_cast<HBITMAP>(GetCurrentObject(memory, OBJ_BITMAP))).c_str());
    RECT all{0, 0, 8, 6};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    trace("FillRect=%d", FillRect(memory, &all, red));
    // Right and bottom are exclusive, so this covers columns 2 and 3 and rows 1 and 2. Of the
    // pixels read below, 2,1 lies inside and takes the window colour, while 4,3 lies just outside
    // and stays red, printed as 0000ff.
    RECT part{2, 1, 4, 3};
    trace("FillRect(system colour)=%d", FillRect(memory, &part, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)));
    trace("pixels %s %s %s", pixel(memory, 0, 0).c_str(), pixel(memory, 2, 1).c_str(), pixel(memory, 4, 3).c_str());
    // A green brush goes into the DC so that a fill falling back on the DC's own brush can be
    // recognised: it would read back as 008000, which is neither the red nor the default brush.
    HGDIOBJ default_brush = SelectObject(memory, CreateSolidBrush(RGB(0, 128, 0)));
    RECT corner{0, 5, 1, 6};
    trace("FillRect(null brush)=%d", FillRect(memory, &corner, nullptr));
    trace("FillRect(colour index out of range)=%d", FillRect(memory, &part, reinterpret_cast<HBRUSH>(uintptr_t(200))));
    // SelectObject hands back the green brush as it leaves the DC, so it is deleted only once
    // nothing holds it. The pixels are read afterwards: 0,5 for the null brush and 2,1 for the
    // index out of range.
    DeleteObject(SelectObject(memory, default_brush));
    trace("filled with the DC's brush: %s %s", pixel(memory, 0, 5).c_str(), pixel(memory, 2, 1).c_str());
    trace("outside %s %s", pixel(memory, 8, 0).c_str(), pixel(memory, -1, 2).c_str());
    trace("PatBlt(BLACKNESS)=%d", PatBlt(memory, 0, 0, 1, 1, BLACKNESS));
    trace("PatBlt(WHITENESS)=%d", PatBlt(memory, 1, 0, 1, 1, WHITENESS));
    HGDIOBJ old_brush = SelectObject(memory, CreateSolidBrush(RGB(0, 0, 255)));
    // The 5x5 area starts at the last pixel of the 8x6 bitmap, so all but 7,5 is cut off.
    trace("PatBlt(PATCOPY)=%d", PatBlt(memory, 7, 5, 5, 5, PATCOPY));
    DeleteObject(SelectObject(memory, GetStockObject(NULL_BRUSH)));
    // A hollow brush paints nothing, and that is no failure.
    trace("PatBlt(PATCOPY, hollow brush)=%d", PatBlt(memory, 7, 5, 1, 1, PATCOPY));
    SelectObject(memory, old_brush);
    trace("pixels %s %s %s", pixel(memory, 0, 0).c_str(), pixel(memory, 1, 0).c_str(), pixel(memory, 7, 5).c_str());
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ source_old = SelectObject(source, dib);
    // The source is 2x2 but 4x4 is asked for. Columns 5 and 6 in rows 0 and 1 receive its four
    // pixels, while 7,0 corresponds to source column 2, outside the source bitmap, and is printed
    // to show what happens there.
    trace("BitBlt=%d", BitBlt(memory, 5, 0, 4, 4, source, 0, 0, SRCCOPY));
    trace("blitted %s %s %s %s %s", pixel(memory, 5, 0).c_str(), pixel(memory, 6, 0).c_str(),
          pixel(memory, 5, 1).c_str(), pixel(memory, 6, 1).c_str(), pixel(memory, 7, 0).c_str());
    SelectObject(source, source_old);
    DeleteDC(source);

    trace("-- GetDIBits");
    BITMAPINFO read{};
    read.bmiHeader = header(8, -6, 32);
    // Eight by six pixels make 48 values. The filler shows up as adbeef after masking if a read
    // leaves the buffer alone. The top byte is masked off below because it carries no colour.
    std::vector<uint32_t> back(48, 0xDEADBEEF);
    trace("while selected=%d", GetDIBits(memory, colour, 0, 6, back.data(), &read, DIB_RGB_COLORS));
    SelectObject(memory, old);
    trace("GetDIBits=%d", GetDIBits(memory, colour, 0, 6, back.data(), &read, DIB_RGB_COLORS));
    // The indices are the columns of the top row, so these are pixels 0,0, 1,0 and 5,0 to 7,0 once
    // more. Here they come as RRGGBB, so red and blue are swapped compared with what pixel()
    // prints.
    trace("first row %06x %06x %06x %06x %06x", unsigned(back[0] & 0xFFFFFF), unsigned(back[1] & 0xFFFFFF),
          unsigned(back[5] & 0xFFFFFF), unsigned(back[6] & 0xFFFFFF), unsigned(back[7] & 0xFFFFFF));
    // With a positive height the first value is the lower left pixel, 0,5, the one filled with the
    // null brush earlier, and no longer 0,0.
    read.bmiHeader = header(8, 6, 32);
    GetDIBits(memory, colour, 0, 6, back.data(), &read, DIB_RGB_COLORS);
    trace("bottom-up first %06x", unsigned(back[0] & 0xFFFFFF));
    BITMAPINFO asked{};
    // With the bit count left at zero and no buffer, GetDIBits only fills in the header to
    // describe the bitmap. biSize has to be set beforehand, as it says which header this is.
    asked.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    int answered = GetDIBits(memory, colour, 0, 6, nullptr, &asked, DIB_RGB_COLORS);
    trace("GetDIBits(no bits)=%d %ldx%ld bits=%u size=%lu", answered != 0, long(asked.bmiHeader.biWidth),
          long(asked.bmiHeader.biHeight), unsigned(asked.bmiHeader.biBitCount),
          static_cast<unsigned long>(asked.bmiHeader.biSizeImage));

    trace("-- deleting");
    SelectObject(memory, colour);
    // Windows documents that an object selected into a DC is not deleted; Wine defers the deletion.
    const char* deferred = "Wine deletes a selected object once deselected; Windows refuses (documented)";
    BOOL deleted = DeleteObject(colour);
    trace_excluded(deferred, "DeleteObject(selected)=%d", deleted);
    trace("type after=%lu", static_cast<unsigned long>(GetObjectType(colour)));
    SelectObject(memory, old);
    deleted = DeleteObject(colour);
    trace_excluded(deferred, "DeleteObject(deselected)=%d", deleted);
    // By now the bitmap is gone either way, through the deferred deletion or through the second
    // call, so this result can be compared although the two before it are excluded.
    trace("DeleteObject(again)=%d", DeleteObject(colour));
    trace("DeleteObject(stock)=%d", DeleteObject(GetStockObject(WHITE_BRUSH)));
    trace("DeleteObject(0)=%d", DeleteObject(nullptr));
    // A brush the DC draws with is not deleted: it still paints.
    HBRUSH selected_brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ brush_before = SelectObject(memory, selected_brush);
    deleted = DeleteObject(selected_brush);
    trace_excluded(deferred, "DeleteObject(selected brush)=%d", deleted);
    // The DC holds its 1x1 monochrome bitmap again, so the blue brush can only leave black or
    // white here, not ff0000.
    BOOL painted = PatBlt(memory, 0, 0, 1, 1, PATCOPY);
    trace("PatBlt with it=%d %s", painted, pixel(memory, 0, 0).c_str());
    SelectObject(memory, brush_before);
    deleted = DeleteObject(selected_brush);
    trace_excluded(deferred, "DeleteObject(deselected brush)=%d", deleted);
    // A DC is a GDI object too: DeleteObject deletes it as DeleteDC does.
    HDC doomed = CreateCompatibleDC(nullptr);
    deleted = DeleteObject(doomed);
    trace("DeleteObject(DC)=%d type after=%lu", deleted, static_cast<unsigned long>(GetObjectType(doomed)));

    trace("-- colours and modes");
    trace("SetTextColor old=%06lx", static_cast<unsigned long>(SetTextColor(memory, RGB(1, 2, 3))));
    trace("GetTextColor=%06lx", static_cast<unsigned long>(GetTextColor(memory)));
    trace("SetBkColor old=%06lx", static_cast<unsigned long>(SetBkColor(memory, RGB(4, 5, 6))));
    trace("SetBkMode old=%d", SetBkMode(memory, TRANSPARENT));
    trace("GetBkMode=%d", GetBkMode(memory));
    trace("SetBkMode(bad)=%d", SetBkMode(memory, 7));
    trace("GetBkMode=%d", GetBkMode(memory));

    trace("-- clipping");
    RECT box{};
    // The box is that of the bitmap now selected, 0,0 to 1,1.
    trace("GetClipBox(1x1)=%d %s", GetClipBox(memory, &box), rect_text(box).c_str());
    HRGN clip = CreateRectRgn(0, 0, 1, 1);
    trace("SelectClipRgn=%d", SelectClipRgn(memory, clip));
    trace("SelectClipRgn(0)=%d", SelectClipRgn(memory, nullptr));
    // SelectClipRgn works on a copy, so the region stays the caller's to delete, whether or not it
    // is the current clip.
    DeleteObject(clip);
    trace("GetDeviceCaps BITSPIXEL=%d PLANES=%d", GetDeviceCaps(memory, BITSPIXEL), GetDeviceCaps(memory, PLANES));

    trace("-- brushes and stock objects");
    LOGBRUSH lb{};
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    trace("GetSysColorBrush(BTNFACE) matches GetSysColor=%d",
          GetObjectA(face, sizeof lb, &lb) == int(sizeof lb) && lb.lbColor == GetSysColor(COLOR_BTNFACE));
    trace("GetSysColorBrush(200)=%d GetSysColorBrush(-1)=%d", GetSysColorBrush(200) != nullptr,
          GetSysColorBrush(-1) != nullptr);
    trace("DeleteObject(system colour brush)=%d", DeleteObject(face));
    GetObjectA(red, sizeof lb, &lb);
    trace("red brush style=%u colour=%06lx", unsigned(lb.lbStyle), static_cast<unsigned long>(lb.lbColor));
    GetObjectA(GetStockObject(NULL_BRUSH), sizeof lb, &lb);
    trace("null brush style=%u", unsigned(lb.lbStyle));
    type_of("dc", memory);
    type_of("brush", red);
    type_of("stock font", GetStockObject(DEFAULT_GUI_FONT));
    HRGN region = CreateRectRgn(0, 0, 1, 1);
    type_of("region", region);
    DeleteObject(region);
    // Only the handle's value is used from here on. The object is gone, which is what this line
    // and the GetObjectA below ask about.
    type_of("deleted region", region);
    type_of("0", nullptr);
    trace("GetObjectA(0)=%d GetObjectA(deleted)=%d", GetObjectA(nullptr, sizeof lb, &lb),
          GetObjectA(region, sizeof lb, &lb));

    trace("-- stale DC");
    DeleteObject(red);
    DeleteDC(memory);
    trace("SelectObject=%d GetPixel=%06lx DeleteDC=%d", SelectObject(memory, red) != nullptr,
          static_cast<unsigned long>(GetPixel(memory, 0, 0)), DeleteDC(memory));
    int filled = FillRect(memory, &all, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    trace_excluded("Wine's FillRect answers TRUE whatever the DC; Windows fails on a DC that is none",
                   "FillRect(stale DC)=%d", filled);
    trace("SetTextColor=%06lx GetClipBox=%d GetDeviceCaps=%d", static_cast<unsigned long>(SetTextColor(memory, 0)),
          GetClipBox(memory, &box), GetDeviceCaps(memory, BITSPIXEL));
    trace("BitBlt=%d PatBlt=%d", BitBlt(memory, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY),
          PatBlt(nullptr, 0, 0, 1, 1, BLACKNESS));

    handles_that_are_none();
}
