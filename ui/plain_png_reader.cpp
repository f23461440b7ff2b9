// PNG files whose pixels are the file's own bytes, read by libpng straight into their place.
#include "ui/plain_png_reader.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

struct memory_source {
    const unsigned char* at;
    size_t left;
};

void read_from_memory(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<memory_source*>(png_get_io_ptr(png));
    if (length > source->left) png_error(png, "truncated");
    std::memcpy(out, source->at, length);
    source->at += length;
    source->left -= length;
}

[[noreturn]] void stop_reading(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void ignore_warning(png_structp, png_const_charp) {}

// Frees libpng's state on every way out.
struct png_read_state {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stop_reading, ignore_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    ~png_read_state() { png_destroy_read_struct(&png, &info, nullptr); }
    png_read_state() = default;
    png_read_state(const png_read_state&) = delete;
    png_read_state& operator=(const png_read_state&) = delete;
};

// Red and blue change places in every pixel, a whole pixel at a time so that the compiler does several at once
// (libpng's own swap goes byte by byte).
void swap_red_and_blue(std::vector<uint8_t>& pixels) {
    static_assert(std::endian::native == std::endian::little);
    // Bounds held apart from the vector, which byte stores could otherwise be taken to change.
    uint8_t* const data = pixels.data();
    const size_t size = pixels.size() & ~size_t(3);
    for (size_t i = 0; i < size; i += 4) {
        uint32_t p;
        std::memcpy(&p, data + i, 4);
        p = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        std::memcpy(data + i, &p, 4);
    }
}

constexpr png_uint_32 colour_changing_chunks =
    PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_iCCP | PNG_INFO_sRGB | PNG_INFO_tRNS;

// libpng reports errors by a long jump back to here, so this frame makes no object that has a destructor:
// what it fills belongs to the caller.
plain_png_result read_rows(png_structp png, png_infop info, png_checksums checksums, decoded_picture& picture,
                           std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return plain_png_result::broken;
    const bool verified_elsewhere = checksums == png_checksums::verified_elsewhere;
    // libpng takes this before it reads the header; it matters only once the image data is inflated.
    if (verified_elsewhere) png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    int colour = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGBA) ||
        png_get_valid(png, info, colour_changing_chunks) != 0)
        return plain_png_result::other_kind;
    if (width > max_picture_side || height > max_picture_side || uint64_t(width) * height > max_picture_pixels)
        return plain_png_result::broken;
    if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(width) * 4) return plain_png_result::broken;
    // The header's checksum has been checked by now; the image data's chunk checksums are not computed.
    if (verified_elsewhere) png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    picture.width = int(width);
    picture.height = int(height);
    picture.bgra.resize(size_t(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = picture.bgra.data() + size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return plain_png_result::decoded;
}

}  // namespace

plain_png_result read_plain_png(std::string_view bytes, png_checksums checksums, decoded_picture& picture) {
    if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0)
        return plain_png_result::broken;
    png_read_state state;
    if (!state.info) return plain_png_result::broken;
    memory_source source{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()};
    png_set_read_fn(state.png, &source, read_from_memory);
    decoded_picture read;  // R, G, B, A until the rows are complete
    std::vector<png_bytep> rows;
    plain_png_result result = read_rows(state.png, state.info, checksums, read, rows);
    if (result == plain_png_result::decoded) {
        swap_red_and_blue(read.bgra);
        picture = std::move(read);
    }
    return result;
}
