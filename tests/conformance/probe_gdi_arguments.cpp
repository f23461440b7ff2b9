// GDI calls over tables of their arguments: CreateCompatibleBitmap for every kind of DC and size,
// GetDIBits of device bitmaps at 32 bits a pixel (alpha included), GetSysColorBrush over every index,
// SelectClipRgn on the screen, window and memory DCs and on handles that are none, with every kind of region.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/conformance/probe_trace.h"

namespace {

std::string bitmap_text(HBITMAP bitmap, HBITMAP stock) {
    BITMAP bm{};
    if (!bitmap) return "none";
    if (GetObjectA(bitmap, sizeof bm, &bm) != int(sizeof bm)) return "unreadable";
    char text[64];
    std::snprintf(text, sizeof text, "%ldx%ld %ubpp%s", long(bm.bmWidth), long(bm.bmHeight), unsigned(bm.bmBitsPixel),
                  bitmap == stock ? " stock" : "");
    return text;
}

std::string hex_word(uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", unsigned(word));
    return text;
}

BITMAPINFO info_of(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

void compatible_bitmaps(HBITMAP stock) {
    trace("-- CreateCompatibleBitmap");
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HDC holding_colour = CreateCompatibleDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, 4, 4);
    HGDIOBJ held = SelectObject(holding_colour, colour);
    HDC dead = CreateCompatibleDC(nullptr);
    DeleteDC(dead);
    HBRUSH brush = CreateSolidBrush(0);
    const struct {
        const char* name;
        HDC dc;
    } dcs[] = {{"screen", screen}, {"memory", memory},  {"memory with colour", holding_colour},
               {"null", nullptr},  {"destroyed", dead}, {"a brush", reinterpret_cast<HDC>(brush)}};
    // Negative sizes are left out: Windows does not say what they make.
    const SIZE sizes[] = {{0, 0}, {0, 5}, {5, 0}, {1, 1}, {3, 2}};
    for (const auto& dc : dcs) {
        std::string line;
        for (SIZE size : sizes) {
            HBITMAP made = CreateCompatibleBitmap(dc.dc, size.cx, size.cy);
            line += " " + std::to_string(size.cx) + "x" + std::to_string(size.cy) + ":" + bitmap_text(made, stock);
            if (made != stock) DeleteObject(made);
        }
        trace("%s DC:%s", dc.name, line.c_str());
    }
    DeleteObject(brush);
    SelectObject(holding_colour, held);
    DeleteObject(colour);
    DeleteDC(holding_colour);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// What each pixel reads back as, alpha included.
void trace_bits(const char* what, HDC dc, HBITMAP bitmap, int size = 2) {
    BITMAPINFO info = info_of(size, size);
    std::vector<uint32_t> bits(size_t(size * size), 0xDEADBEEF);
    int lines = GetDIBits(dc, bitmap, 0, UINT(size), bits.data(), &info, DIB_RGB_COLORS);
    std::string words;
    for (uint32_t word : bits) words += " " + hex_word(word);
    trace("%s: GetDIBits=%d%s", what, lines, words.c_str());
}

void device_bits(HBITMAP stock) {
    trace("-- GetDIBits at 32 bits");
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP device = CreateCompatibleBitmap(screen, 2, 2);
    HGDIOBJ old = SelectObject(memory, device);
    RECT all{0, 0, 2, 2};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(memory, &all, red);
    PatBlt(memory, 1, 0, 1, 1, WHITENESS);
    PatBlt(memory, 0, 1, 1, 1, BLACKNESS);
    SelectObject(memory, old);
    trace_bits("filled device bitmap", memory, device);
    // Bits given with their alpha set, into a device bitmap.
    const uint32_t opaque[4] = {0xFF0000FF, 0xFF00FF00, 0x80FF0000, 0x00123456};
    BITMAPINFO info = info_of(2, 2);
    trace("CreateDIBitmap without bits: %s",
          bitmap_text(CreateDIBitmap(screen, &info.bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS), stock).c_str());
    HBITMAP from_bits = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, opaque, &info, DIB_RGB_COLORS);
    trace_bits("device bitmap from bits with alpha", memory, from_bits);
    trace_bits("the stock bitmap", memory, stock, 1);
    DeleteObject(from_bits);
    DeleteObject(red);
    DeleteObject(device);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

void system_colour_brushes() {
    trace("-- GetSysColorBrush");
    std::string none;
    for (int index = -2; index <= 40; ++index)
        if (!GetSysColorBrush(index)) none += " " + std::to_string(index);
    trace("no brush for:%s", none.c_str());
    trace("GetSysColorBrush(200)=%d GetSysColorBrush(0x7FFFFFFF)=%d", GetSysColorBrush(200) != nullptr,
          GetSysColorBrush(0x7FFFFFFF) != nullptr);
}

std::string clip_text(HDC dc) {
    RECT box{};
    int kind = GetClipBox(dc, &box);
    if (kind && box.left == 0 && box.top == 0 && box.right == GetSystemMetrics(SM_CXSCREEN) &&
        box.bottom == GetSystemMetrics(SM_CYSCREEN))
        return std::to_string(kind) + " the screen";
    return std::to_string(kind) + " " + (kind ? rect_text(box) : std::string("-"));
}

void clip_regions() {
    trace("-- SelectClipRgn");
    HWND window =
        CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, 40, 30, nullptr, nullptr, nullptr, nullptr);
    HDC screen = GetDC(nullptr);
    HDC window_dc = GetDC(window);
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(screen, 20, 20);
    HGDIOBJ old = SelectObject(memory, surface);
    HDC dead = CreateCompatibleDC(nullptr);
    DeleteDC(dead);
    HRGN rect = CreateRectRgn(2, 3, 12, 9);
    HRGN empty = CreateRectRgn(0, 0, 0, 0);
    HRGN deleted = CreateRectRgn(0, 0, 5, 5);
    DeleteObject(deleted);
    HBRUSH brush = CreateSolidBrush(0);
    const struct {
        const char* name;
        HDC dc;
    } dcs[] = {{"screen", screen}, {"window", window_dc}, {"memory", memory},
               {"null", nullptr},  {"destroyed", dead},   {"a region", reinterpret_cast<HDC>(rect)}};
    const struct {
        const char* name;
        HRGN region;
    } regions[] = {{"rect", rect},
                   {"empty", empty},
                   {"null", nullptr},
                   {"deleted", deleted},
                   {"a brush", reinterpret_cast<HRGN>(brush)}};
    for (const auto& dc : dcs) {
        trace("%s DC: clip %s", dc.name, clip_text(dc.dc).c_str());
        for (const auto& region : regions) {
            int answer = SelectClipRgn(dc.dc, region.region);
            trace("  SelectClipRgn(%s)=%d clip %s", region.name, answer, clip_text(dc.dc).c_str());
        }
        SelectClipRgn(dc.dc, nullptr);
    }
    DeleteObject(brush);
    DeleteObject(empty);
    DeleteObject(rect);
    SelectObject(memory, old);
    DeleteObject(surface);
    DeleteDC(memory);
    ReleaseDC(window, window_dc);
    ReleaseDC(nullptr, screen);
    DestroyWindow(window);
}

}  // namespace

void run_probe() {
    HDC probe_dc = CreateCompatibleDC(nullptr);
    HBITMAP stock = static_cast<HBITMAP>(GetCurrentObject(probe_dc, OBJ_BITMAP));
    DeleteDC(probe_dc);
    trace("a memory DC holds %s", bitmap_text(stock, stock).c_str());
    compatible_bitmaps(stock);
    device_bits(stock);
    system_colour_brushes();
    clip_regions();
}
