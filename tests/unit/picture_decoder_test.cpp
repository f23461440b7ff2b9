// Pictures into bitmaps: telling file kinds apart, decoding PNG, blending translucent pixels.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include "platform/gdi/gdi_object.h"
#include "tests/support/png_files.h"
#include "ui/picture_decoder.h"

namespace {

struct blend_case {
    uint8_t c, alpha, b, expected;
};

class Blend : public testing::TestWithParam<blend_case> {};

// Expected values are floor((c*a*8421505 + b*(2^31 - a*8421505)) / 2^31), worked out apart from the code.
TEST_P(Blend, FollowsTheIntegerFormula) {
    const blend_case& p = GetParam();
    EXPECT_EQ(int(blend_channel(p.c, p.alpha, p.b)), int(p.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blend,
    testing::Values(blend_case{0, 0, 0, 0}, blend_case{255, 0, 0, 0}, blend_case{0, 0, 255, 255},
                    blend_case{255, 0, 255, 255}, blend_case{200, 0, 17, 17}, blend_case{0, 1, 255, 253},
                    blend_case{255, 1, 0, 1}, blend_case{255, 1, 255, 255}, blend_case{100, 1, 50, 50},
                    blend_case{0, 127, 255, 127}, blend_case{255, 127, 0, 127}, blend_case{10, 127, 240, 125},
                    blend_case{0, 128, 255, 126}, blend_case{255, 128, 0, 128}, blend_case{10, 128, 240, 124},
                    blend_case{0, 254, 255, 0}, blend_case{255, 254, 0, 254}, blend_case{255, 254, 255, 255},
                    blend_case{37, 254, 211, 37}, blend_case{100, 64, 200, 174}, blend_case{240, 200, 30, 194},
                    blend_case{0, 255, 255, 0}, blend_case{100, 255, 255, 100}, blend_case{255, 255, 0, 255}));

TEST(Blend, OpaquePixelsStayAndTransparentOnesBecomeTheBackgroundWithTheirAlphaKept) {
    decoded_picture picture{3, 1, {10, 20, 30, 255, /**/ 10, 20, 30, 0, /**/ 0, 0, 255, 128}};
    blend_onto(picture, RGB(200, 150, 100));  // blue 100, green 150, red 200
    // The half-covered pixel, worked out by the formula above: blue 0 over 100 gives 49, green 0 over
    // 150 gives 74, red 255 over 200 gives 227.
    EXPECT_EQ(picture.bgra, (std::vector<uint8_t>{10, 20, 30, 255, /**/ 100, 150, 200, 0, /**/ 49, 74, 227, 128}));
}

struct kind_case {
    const char* name;
    std::string bytes;
    picture_format expected;
};

class Recognise : public testing::TestWithParam<kind_case> {};

TEST_P(Recognise, TellsTheKindByTheFirstBytes) { EXPECT_EQ(recognise_picture(GetParam().bytes), GetParam().expected); }

using namespace std::string_literals;
INSTANTIATE_TEST_SUITE_P(Kinds, Recognise,
                         testing::Values(kind_case{"Png", "\x89PNG\r\n\x1a\n"s, picture_format::png},
                                         kind_case{"Bmp", "BM\0\0\0\0"s, picture_format::bmp},
                                         kind_case{"Jpeg", "\xFF\xD8\xFF\xE0\0\x10"s, picture_format::jpeg},
                                         kind_case{"Icon", "\0\0\1\0\1\0"s, picture_format::icon},
                                         kind_case{"Cursor", "\0\0\2\0\1\0"s, picture_format::cursor},
                                         kind_case{"Gif", "GIF89a"s, picture_format::gif},
                                         kind_case{"Pcx", "\x0A\x05\x01\x08\0\0"s, picture_format::pcx},
                                         kind_case{"FiveBytesAreTooFew", "\x89PNG\r"s, picture_format::unknown},
                                         kind_case{"Empty", ""s, picture_format::unknown},
                                         kind_case{"Text", "hello, world"s, picture_format::unknown},
                                         kind_case{"NullsThatAreNoIcon", "\0\0\3\0\1\0"s, picture_format::unknown}),
                         [](const auto& info) { return info.param.name; });

rgba_image two_by_two() {
    return rgba_image{2, 2, {255, 0, 0, 255, /**/ 0, 255, 0, 255, /**/ 0, 0, 255, 255, /**/ 9, 8, 7, 0}};
}

TEST(DecodePng, GivesBgraRowsTopFirst) {
    std::optional<decoded_picture> picture = decode_png(encode_png(two_by_two()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->bgra, (std::vector<uint8_t>{0, 0, 255, 255, /**/ 0, 255, 0, 255, /**/ 255, 0, 0, 255,
                                                   /**/ 7, 8, 9, 0}));
}

// A PNG whose header claims another size, with its checksum made right again.
std::string with_claimed_size(std::string png, uint32_t width, uint32_t height) {
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = char(v >> (24 - 8 * i));
    };
    put(16, width);  // IHDR data starts after the 8-byte signature, length and type
    put(20, height);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    put(29, uint32_t(crc));
    return png;
}

struct broken_case {
    const char* name;
    std::string (*make)();
};

class BrokenPng : public testing::TestWithParam<broken_case> {};

TEST_P(BrokenPng, DecodesToNothingAndMakesNoBitmap) {
    std::string bytes = GetParam().make();
    EXPECT_FALSE(decode_png(bytes));
    size_t before = gdi_live_object_count();
    EXPECT_EQ(picture_bitmap(bytes, RGB(1, 2, 3)), nullptr);
    EXPECT_EQ(gdi_live_object_count(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenPng,
    testing::Values(broken_case{"Empty", [] { return std::string(); }},
                    broken_case{"SignatureOnly", [] { return encode_png(two_by_two()).substr(0, 8); }},
                    broken_case{"Truncated",
                                [] {
                                    std::string png = encode_png(two_by_two());
                                    return png.substr(0, png.size() - 20);
                                }},
                    broken_case{"CorruptData",
                                [] {
                                    std::string png = encode_png(two_by_two());
                                    for (size_t i = 40; i < png.size() - 12; ++i) png[i] = char(png[i] ^ 0x5A);
                                    return png;
                                }},
                    broken_case{"CorruptHeaderChecksum",
                                [] {
                                    std::string png = encode_png(two_by_two());
                                    png[30] = char(png[30] ^ 1);
                                    return png;
                                }},
                    broken_case{"HeaderClaimsMoreThanTheData",
                                [] { return with_claimed_size(encode_png(two_by_two()), 300, 300); }},
                    broken_case{
                        "ValidButWiderThanTheLimit",
                        [] {
                            int width = int(max_picture_side) + 1;
                            return encode_png(rgba_image{width, 1, std::vector<uint8_t>(size_t(width) * 4, 0x80)});
                        }}),
    [](const auto& info) { return info.param.name; });

// Pixels of every kind of alpha, and colours away from the ends, where a gamma conversion would show.
rgba_image translucent_three_by_two() {
    return rgba_image{3, 2, {200,    100, 50, 255, /**/ 10, 20,  30,  0, /**/ 255, 128, 1,   128,
                             /**/ 0, 0,   0,  64,  /**/ 99, 180, 240, 1, /**/ 255, 255, 255, 254}};
}

// What libpng's simplified interface gives for the file, as B, G, R, A: the reference for every kind.
std::vector<uint8_t> simplified_interface_bgra(const std::string& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> out;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        image.format = PNG_FORMAT_BGRA;
        out.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) out.clear();
    }
    png_image_free(&image);
    return out;
}

struct layout_case {
    const char* name;
    png_layout layout;
};

class PngLayouts : public testing::TestWithParam<layout_case> {};

// Files without colour chunks are read straight into place; the rest go through the simplified interface;
// either way the pixels are the simplified interface's, whether the checksums are computed or not.
TEST_P(PngLayouts, DecodeAsLibpngsSimplifiedInterfaceDoes) {
    std::string png = encode_png(translucent_three_by_two(), GetParam().layout);
    std::vector<uint8_t> expected = simplified_interface_bgra(png);
    ASSERT_EQ(expected.size(), 3u * 2 * 4);
    for (png_checksums checksums : {png_checksums::verify, png_checksums::verified_elsewhere}) {
        std::optional<decoded_picture> picture = decode_png(png, checksums);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, 3);
        EXPECT_EQ(picture->height, 2);
        EXPECT_EQ(picture->bgra, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PngLayouts,
                         testing::Values(layout_case{"Rgba", {}}, layout_case{"Rgb", {false, 0}},
                                         layout_case{"RgbaWithLinearGamma", {true, 1.0}},
                                         layout_case{"RgbWithLinearGamma", {false, 1.0}}),
                         [](const auto& info) { return info.param.name; });

// Where the chunk of the given type begins (its length field) in a PNG file.
size_t chunk_at(const std::string& png, const char* type) {
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t length = uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                          uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
        if (png.compare(at + 4, 4, type) == 0) return at;
        at += 12 + length;
    }
    return std::string::npos;
}

// The file with one bit of its image data's Adler-32 turned, and the chunk's CRC made right again.
std::string with_wrong_adler32(std::string png) {
    size_t idat = chunk_at(png, "IDAT");
    uint32_t length = uint32_t(uint8_t(png[idat + 2])) << 8 | uint32_t(uint8_t(png[idat + 3]));
    size_t crc_at = idat + 8 + length;
    png[crc_at - 1] = char(png[crc_at - 1] ^ 1);  // the stream ends with its Adler-32
    uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + idat + 4), length + 4));
    for (int i = 0; i < 4; ++i) png[crc_at + i] = char(crc >> (24 - 8 * i));
    return png;
}

struct checksum_case {
    const char* name;
    std::string (*make)();
    bool decodes_when_verified_elsewhere;
};

class DamagedChecksums : public testing::TestWithParam<checksum_case> {};

TEST_P(DamagedChecksums, FailOnlyWhereTheyAreComputed) {
    std::string png = GetParam().make();
    EXPECT_FALSE(decode_png(png, png_checksums::verify));
    std::optional<decoded_picture> trusted = decode_png(png, png_checksums::verified_elsewhere);
    ASSERT_EQ(trusted.has_value(), GetParam().decodes_when_verified_elsewhere);
    if (trusted) {
        EXPECT_EQ(trusted->bgra, decode_png(encode_png(translucent_three_by_two()))->bgra);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedChecksums,
    testing::Values(checksum_case{"ImageDataCrc",
                                  [] {
                                      std::string png = encode_png(translucent_three_by_two());
                                      size_t iend = chunk_at(png, "IEND");
                                      png[iend - 1] = char(png[iend - 1] ^ 1);  // the last byte of IDAT's CRC
                                      return png;
                                  },
                                  true},
                    checksum_case{"Adler32", [] { return with_wrong_adler32(encode_png(translucent_three_by_two())); },
                                  true},
                    checksum_case{"HeaderCrcIsAlwaysChecked",
                                  [] {
                                      std::string png = encode_png(translucent_three_by_two());
                                      png[30] = char(png[30] ^ 1);
                                      return png;
                                  },
                                  false}),
    [](const auto& info) { return info.param.name; });

TEST(PictureBitmap, OtherKindsAreRecognisedButNotDecoded) {
    std::string bmp = "BM" + std::string(60, '\0');
    EXPECT_EQ(recognise_picture(bmp), picture_format::bmp);
    EXPECT_EQ(picture_bitmap(bmp, RGB(0, 0, 0)), nullptr);
}

TEST(PictureBitmap, HoldsTheBlendedPixelsAtThePicturesOwnSize) {
    HBITMAP bitmap = picture_bitmap(encode_png(two_by_two()), RGB(0x10, 0x20, 0x30));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 2);
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    uint32_t pixels[4] = {};
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDIBits(screen, bitmap, 0, 2, pixels, &info, DIB_RGB_COLORS), 2);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(pixels[0] & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(pixels[2] & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(pixels[3] & 0xFFFFFFu, 0x102030u);  // fully transparent: the background exactly
    DeleteObject(bitmap);
}

}  // namespace
