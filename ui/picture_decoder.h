// Pictures as the description stores them (whole image files) made into bitmaps for drawing: the kind
// of file is told by its first bytes; PNG is decoded and its translucent pixels blended onto a colour.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/win32.h"

enum class picture_format { unknown, png, bmp, jpeg, icon, cursor, gif, pcx };

// What kind of image file the bytes are; pictures of 5 bytes or fewer are unknown.
picture_format recognise_picture(std::string_view bytes);

// Decoded pixels, top row first, four bytes per pixel in the order B, G, R, A.
struct decoded_picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;
};

// The largest picture accepted, in pixels each way and in all.
inline constexpr uint32_t max_picture_side = 16384;
inline constexpr uint64_t max_picture_pixels = uint64_t(1) << 24;

// Whether decoding computes the file's checksums of its image data (each chunk's CRC-32 after the
// header's, and the compressed stream's Adler-32). Pictures that come from the window description were
// checked with the whole block when it was read.
enum class png_checksums { verify, verified_elsewhere };

// Decodes a PNG file; nothing for anything that is not a complete, valid PNG within the limits.
std::optional<decoded_picture> decode_png(std::string_view bytes, png_checksums checksums = png_checksums::verify);

// One colour channel c of alpha a laid over the channel b of the background.
uint8_t blend_channel(uint8_t c, uint8_t alpha, uint8_t b);
// Lays every pixel that is not fully opaque over the colour; alpha bytes stay as they are.
void blend_onto(decoded_picture& picture, COLORREF background);

// The picture's pixels blended onto the background; nothing for no picture, an unknown kind or a picture
// that does not decode.
std::optional<decoded_picture> blended_picture(std::string_view bytes, COLORREF background,
                                               png_checksums checksums = png_checksums::verify);
// Pixels as a device bitmap of their size; null when it cannot be made.
HBITMAP device_bitmap(const decoded_picture& picture);
// The picture as a device bitmap, blended onto the background; null for no picture, an unknown kind
// or a picture that does not decode.
HBITMAP picture_bitmap(std::string_view bytes, COLORREF background, png_checksums checksums = png_checksums::verify);
