// A memory DC with a white bitmap and one font selected, for looking at where text lands.
#include "tests/support/text_canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/gbk.h"
#include "platform/gdi/gdi_object.h"

TextCanvas::TextCanvas(int width, int height, const std::string& face, LONG font_height, LONG weight) {
    dc_ = CreateCompatibleDC(nullptr);
    // Compatible with the screen, so that colours and anti-aliased edges stay (a fresh memory DC's
    // bitmaps are monochrome).
    HDC screen = GetDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    old_bitmap_ = SelectObject(dc_, bitmap_);
    LOGFONTA log{};
    log.lfHeight = font_height;
    log.lfWeight = weight;
    std::strncpy(log.lfFaceName, utf8_to_gbk(face).value().c_str(), LF_FACESIZE - 1);
    font_ = CreateFontIndirectA(&log);
    old_font_ = SelectObject(dc_, font_);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, 0x000000);
    clear();
}

TextCanvas::~TextCanvas() {
    SelectObject(dc_, old_font_);
    SelectObject(dc_, old_bitmap_);
    DeleteObject(font_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void TextCanvas::clear(COLORREF colour) {
    Surface& s = bitmap_object(bitmap_)->surface;
    background_ = pixel_from_colorref(colour);
    std::fill(s.pixels.begin(), s.pixels.end(), background_);
}

int TextCanvas::draw(const std::string& utf8, RECT& rect, UINT format) {
    clear(colorref_from_pixel(background_));
    std::string gbk = utf8_to_gbk(utf8).value();
    return DrawTextA(dc_, gbk.c_str(), -1, &rect, format);
}

SIZE TextCanvas::extent(const std::string& utf8) const {
    std::string gbk = utf8_to_gbk(utf8).value();
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc_, gbk.c_str(), int(gbk.size()), &size);
    return size;
}

RECT TextCanvas::ink() const {
    const Surface& s = pixels();
    RECT box{s.width, s.height, 0, 0};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) != background_)
                box = RECT{std::min(box.left, LONG(x)), std::min(box.top, LONG(y)), std::max(box.right, LONG(x + 1)),
                           std::max(box.bottom, LONG(y + 1))};
    return box.right == 0 ? RECT{0, 0, 0, 0} : box;
}

double TextCanvas::ink_amount() const {
    uint32_t text = pixel_from_colorref(GetTextColor(dc_));
    auto channel = [](uint32_t p, int shift) { return int((p >> shift) & 0xFF); };
    double full = 0;
    for (int shift : {0, 8, 16}) full += std::abs(channel(text, shift) - channel(background_, shift));
    double amount = 0;
    for (uint32_t p : pixels().pixels)
        for (int shift : {0, 8, 16}) amount += std::abs(channel(p, shift) - channel(background_, shift));
    return full > 0 ? amount / full : 0;
}

const Surface& TextCanvas::pixels() const { return bitmap_object(bitmap_)->surface; }
