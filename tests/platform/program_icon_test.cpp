// The program's icon at each size it carries is that size's own image, not another size shrunk.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/win32.h"

namespace {

std::vector<unsigned char> icon_file() {
    std::ifstream in(XIAOMIAN_REFERENCE_DIR "/../../ui/assets/program.ico", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t u32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The bitmap image of the given width in the icon file: its first byte of 32-bit pixels, bottom row first.
const unsigned char* file_pixels(const std::vector<unsigned char>& file, int width) {
    int count = file[4] | file[5] << 8;
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = &file[6 + 16 * size_t(i)];
        if ((entry[0] ? entry[0] : 256) == width) {
            const unsigned char* image = &file[u32(entry + 12)];
            return image + u32(image);
        }
    }
    return nullptr;
}

// Opaque pixels of the loaded icon that differ from the file's image of that size.
int differing_pixels(HICON icon, const unsigned char* pixels, int size) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return -1;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, info.hbmColor);
    int differing = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const unsigned char* p = pixels + (size_t(size - 1 - y) * size + x) * 4;
            if (p[3] == 255 && GetPixel(dc, x, y) != RGB(p[2], p[1], p[0])) ++differing;
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return differing;
}

TEST(ProgramIcon, EachSizeCarriedIsLoadedAsItsOwnImage) {
    std::vector<unsigned char> file = icon_file();
    ASSERT_GT(file.size(), 6u);
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        const unsigned char* pixels = file_pixels(file, size);
        ASSERT_NE(pixels, nullptr) << "the icon file has no image of this size";
        HICON icon =
            static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(differing_pixels(icon, pixels, size), 0);
        DestroyIcon(icon);
    }
}

// A size the file lacks is made from the nearest one; the 256 px image, stored as PNG, is not decoded, so
// the largest bitmap serves.
TEST(ProgramIcon, OtherSizesAreMadeToTheSizeAskedFor) {
    for (int size : {20, 40, 256}) {
        SCOPED_TRACE(size);
        HICON icon =
            static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "DEFAULT_ICON", IMAGE_ICON, size, size, 0));
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        ASSERT_TRUE(GetObjectA(info.hbmColor, sizeof bitmap, &bitmap));
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

}  // namespace
