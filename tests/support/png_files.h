// PNG files for tests, through libpng's classic interface rather than the decoder under test.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct rgba_image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first, R, G, B, A
};

// The bytes of a PNG file holding the image (8-bit RGBA).
std::string encode_png(const rgba_image& image);
// Any PNG file as 8-bit RGBA; nothing when libpng rejects it.
std::optional<rgba_image> decode_png_independently(const std::string& bytes);
