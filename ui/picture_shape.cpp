// A window shape cut from a bitmap: every pixel except those of one colour.
#include "ui/picture_shape.h"

#include <cstdint>
#include <vector>

namespace {

// The bitmap's pixels, top row first, as 0x00RRGGBB words (B, G, R, A in memory).
bool read_pixels(HBITMAP bitmap, int* width, int* height, std::vector<uint32_t>* pixels) {
    BITMAP bm{};
    if (!GetObjectA(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels->assign(size_t(bm.bmWidth) * size_t(bm.bmHeight), 0);
    HDC screen = GetDC(nullptr);
    int rows = GetDIBits(screen, bitmap, 0, UINT(bm.bmHeight), pixels->data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    return rows == bm.bmHeight;
}

// ORs the pieces together pairwise, level by level, so no region is merged into a big one again and again.
HRGN union_of(std::vector<HRGN> pieces) {
    if (pieces.empty()) return CreateRectRgn(0, 0, 0, 0);
    while (pieces.size() > 1) {
        size_t kept = 0;
        for (size_t i = 0; i < pieces.size(); i += 2) {
            if (i + 1 < pieces.size()) {
                CombineRgn(pieces[i], pieces[i], pieces[i + 1], RGN_OR);
                DeleteObject(pieces[i + 1]);
            }
            pieces[kept++] = pieces[i];
        }
        pieces.resize(kept);
    }
    return pieces.front();
}

}  // namespace

HRGN region_without_colour(HBITMAP bitmap, COLORREF transparent) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!read_pixels(bitmap, &width, &height, &pixels)) return nullptr;
    // COLORREF is 0x00BBGGRR; the pixel word is 0xAARRGGBB.
    const uint32_t key = uint32_t(GetRValue(transparent)) << 16 | uint32_t(GetGValue(transparent)) << 8 |
                         uint32_t(GetBValue(transparent));
    std::vector<HRGN> runs;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width;) {
            if ((row[x] & 0xFFFFFFu) == key) {
                ++x;
                continue;
            }
            int start = x;
            while (x < width && (row[x] & 0xFFFFFFu) != key) ++x;
            runs.push_back(CreateRectRgn(start, y, x, y + 1));
        }
    }
    return union_of(std::move(runs));
}
