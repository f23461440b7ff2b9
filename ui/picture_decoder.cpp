// Pictures as the description stores them made into bitmaps: PNG decoded and blended onto a colour.
#include "ui/picture_decoder.h"

#include "ui/plain_png_reader.h"

#include <png.h>

#include <array>
#include <cstring>

namespace {

struct signature {
    std::string_view bytes;
    picture_format format;
};

// Told apart by their first bytes, in this order.
const std::array<signature, 7> signatures{{
    {std::string_view("BM", 2), picture_format::bmp},
    {std::string_view("\xFF\xD8", 2), picture_format::jpeg},
    {std::string_view("\x00\x00\x01\x00", 4), picture_format::icon},
    {std::string_view("\x00\x00\x02\x00", 4), picture_format::cursor},
    {std::string_view("\x89PNG", 4), picture_format::png},
    {std::string_view("GIF8", 4), picture_format::gif},
    {std::string_view("\x0A", 1), picture_format::pcx},
}};

// Frees the decoder's state on every way out.
struct png_reader {
    png_image image{};
    png_reader() { image.version = PNG_IMAGE_VERSION; }
    ~png_reader() { png_image_free(&image); }
    png_reader(const png_reader&) = delete;
    png_reader& operator=(const png_reader&) = delete;
};

}  // namespace

picture_format recognise_picture(std::string_view bytes) {
    if (bytes.size() <= 5) return picture_format::unknown;
    for (const signature& s : signatures)
        if (bytes.substr(0, s.bytes.size()) == s.bytes) return s.format;
    return picture_format::unknown;
}

std::optional<decoded_picture> decode_png(std::string_view bytes, png_checksums checksums) {
    if (bytes.size() < 8) return std::nullopt;  // the signature alone is eight bytes
    decoded_picture plain;
    switch (read_plain_png(bytes, checksums, plain)) {
    case plain_png_result::decoded: return plain;
    case plain_png_result::broken: return std::nullopt;
    case plain_png_result::other_kind: break;  // libpng's simplified interface converts the rest
    }
    png_reader reader;
    png_image& image = reader.image;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    if (image.width == 0 || image.height == 0 || image.width > max_picture_side || image.height > max_picture_side ||
        uint64_t(image.width) * image.height > max_picture_pixels)
        return std::nullopt;
    image.format = PNG_FORMAT_BGRA;
    decoded_picture picture;
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.bgra.resize(size_t(image.width) * image.height * 4);
    if (!png_image_finish_read(&image, nullptr, picture.bgra.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

uint8_t blend_channel(uint8_t c, uint8_t alpha, uint8_t b) {
    if (alpha == 255) return c;
    // alpha/255 as a fraction of 2^31 (8421505 = 2^31/255, rounded up); below 255 the two weights are
    // non-negative and sum to 2^31, so the result lies within 0..255.
    constexpr int64_t one = int64_t(1) << 31;
    int64_t weight = int64_t(alpha) * 8421505;
    return uint8_t((int64_t(c) * weight + int64_t(b) * (one - weight)) >> 31);
}

namespace {

void blend_pixel(uint8_t* p, uint8_t blue, uint8_t green, uint8_t red) {
    uint8_t alpha = p[3];
    if (alpha == 255) return;
    p[0] = blend_channel(p[0], alpha, blue);
    p[1] = blend_channel(p[1], alpha, green);
    p[2] = blend_channel(p[2], alpha, red);
}

}  // namespace

void blend_onto(decoded_picture& picture, COLORREF background) {
    const uint8_t blue = GetBValue(background), green = GetGValue(background), red = GetRValue(background);
    uint8_t* data = picture.bgra.data();
    const size_t size = picture.bgra.size() & ~size_t(3);
    // Most pixels are opaque: four at a time are passed over when their alpha bytes are all 255.
    constexpr uint64_t alpha_bytes = 0xFF000000FF000000u;
    size_t i = 0;
    for (; i + 16 <= size; i += 16) {
        uint64_t first, second;
        std::memcpy(&first, data + i, 8);
        std::memcpy(&second, data + i + 8, 8);
        if ((first & second & alpha_bytes) == alpha_bytes) continue;
        for (size_t k = i; k < i + 16; k += 4) blend_pixel(data + k, blue, green, red);
    }
    for (; i < size; i += 4) blend_pixel(data + i, blue, green, red);
}

std::optional<decoded_picture> blended_picture(std::string_view bytes, COLORREF background, png_checksums checksums) {
    if (recognise_picture(bytes) != picture_format::png) return std::nullopt;
    std::optional<decoded_picture> picture = decode_png(bytes, checksums);
    if (picture) blend_onto(*picture, background);
    return picture;
}

HBITMAP device_bitmap(const decoded_picture& picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, picture.bgra.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

HBITMAP picture_bitmap(std::string_view bytes, COLORREF background, png_checksums checksums) {
    std::optional<decoded_picture> picture = blended_picture(bytes, background, checksums);
    return picture ? device_bitmap(*picture) : nullptr;
}
