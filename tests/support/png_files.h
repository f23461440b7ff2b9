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

// How the file stores the image: 8-bit RGBA, or 8-bit RGB (the alpha bytes left out); with a gamma
// chunk (the file's gamma, e.g. 1.0 for linear) when it is not zero.
struct png_layout {
    bool alpha = true;
    double gamma = 0;
};

// The bytes of a PNG file holding the image.
std::string encode_png(const rgba_image& image, png_layout layout = {});
// Any PNG file as 8-bit RGBA; nothing when libpng rejects it.
std::optional<rgba_image> decode_png_independently(const std::string& bytes);
