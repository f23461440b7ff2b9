// The layer's XRGB pixels in the layout of a TrueColor visual: 5, 6, 8 or 10 bits a channel, 16 or 32
// bits a pixel, in the server's byte order.
#include "platform/x11/x11_pixel_format.h"

#include <cstring>

namespace {

int lowest_bit(uint32_t mask) { return mask ? __builtin_ctz(mask) : 0; }
int bit_count(uint32_t mask) { return __builtin_popcount(mask); }

// An 8-bit level as `bits` bits: narrowed by dropping low bits, widened by repeating its own high bits,
// so that 0 stays 0, 255 becomes all ones, and reading back the top 8 bits gives the level itself.
uint32_t level_in_bits(uint32_t level, int bits) {
    if (bits <= 8) return level >> (8 - bits);
    return level << (bits - 8) | level >> (16 - bits);  // up to 16 bits
}

void fill_table(std::array<uint32_t, 256>& table, uint32_t mask) {
    int shift = lowest_bit(mask), bits = bit_count(mask);
    for (uint32_t level = 0; level < 256; ++level) table[level] = (level_in_bits(level, bits) << shift) & mask;
}

}  // namespace

bool PixelFormat::is_xrgb() const {
    return bits_per_pixel == 32 && red_mask == 0xFF0000u && green_mask == 0xFF00u && blue_mask == 0xFFu &&
           lsb_first == (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
}

PixelConverter::PixelConverter(const PixelFormat& format) {
    fill_table(red_, format.red_mask);
    fill_table(green_, format.green_mask);
    fill_table(blue_, format.blue_mask);
    bytes_per_pixel_ = format.bits_per_pixel / 8;
    swap_ = format.lsb_first != (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
}

void PixelConverter::convert(const Surface& from, const RECT& r, uint8_t* to, size_t bytes_per_row) const {
    for (int y = r.top; y < r.bottom; ++y, to += bytes_per_row) {
        const uint32_t* source = from.row(y);
        for (int x = r.left; x < r.right; ++x) {
            uint32_t p = source[x];
            uint32_t value = red_[(p >> 16) & 0xFF] | green_[(p >> 8) & 0xFF] | blue_[p & 0xFF];
            uint8_t* out = to + size_t(x - r.left) * size_t(bytes_per_pixel_);
            if (bytes_per_pixel_ == 2) {
                auto half = uint16_t(value);
                if (swap_) half = __builtin_bswap16(half);
                std::memcpy(out, &half, 2);
            } else {
                if (swap_) value = __builtin_bswap32(value);
                std::memcpy(out, &value, 4);
            }
        }
    }
}
