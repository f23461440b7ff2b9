// PNG files for tests, through libpng's classic interface rather than the decoder under test.
#include "tests/support/png_files.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

struct memory_source {
    const std::string* bytes;
    size_t pos = 0;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<memory_source*>(png_get_io_ptr(png));
    if (src->bytes->size() - src->pos < length) png_error(png, "truncated");
    std::memcpy(out, src->bytes->data() + src->pos, length);
    src->pos += length;
}

void write_to_string(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void flush_nothing(png_structp) {}

void quiet_warning(png_structp, png_const_charp) {}

}  // namespace

std::string encode_png(const rgba_image& image, png_layout layout) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quiet_warning);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, write_to_string, flush_nothing);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 layout.alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.gamma != 0) png_set_gAMA(png, info, layout.gamma);
    png_write_info(png, info);
    if (!layout.alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows' fourth bytes are dropped
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.rgba.data() + size_t(y) * size_t(image.width) * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::optional<rgba_image> decode_png_independently(const std::string& bytes) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quiet_warning);
    png_infop info = png_create_info_struct(png);
    memory_source source{&bytes};
    rgba_image image;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_set_read_fn(png, &source, read_from_memory);
    png_read_info(png, info);
    // Whatever the file holds becomes 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.width = int(png_get_image_width(png, info));
    image.height = int(png_get_image_height(png, info));
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    for (int y = 0; y < image.height; ++y) rows.push_back(image.rgba.data() + size_t(y) * size_t(image.width) * 4);
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}
