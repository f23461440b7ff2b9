// A memory DC with a white bitmap and one font selected, for looking at where text lands.
#pragma once
#include <string>

#include "platform/surface.h"
#include "platform/win32.h"

class TextCanvas {
public:
    // face is UTF-8; the layer gets it as GBK, as the program's records hold it.
    TextCanvas(int width, int height, const std::string& face, LONG font_height, LONG weight = FW_NORMAL);
    ~TextCanvas();
    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    HDC dc() const { return dc_; }
    void clear(COLORREF colour = 0xFFFFFF);
    // Draws UTF-8 text converted to GBK; the canvas is cleared first. DT_CALCRECT's answer lands in rect.
    int draw(const std::string& utf8, RECT& rect, UINT format);
    int draw(const std::string& utf8, RECT&& rect, UINT format) { return draw(utf8, rect, format); }
    SIZE extent(const std::string& utf8) const;
    // The smallest rectangle holding every pixel that differs from the background; empty when none does.
    RECT ink() const;
    // How much ink, in pixels' worth: a pixel of the text colour counts 1, a half-covered one about 0.5.
    double ink_amount() const;
    const Surface& pixels() const;

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr;
    HGDIOBJ old_font_ = nullptr;
    uint32_t background_ = 0;
};
