// GBK (code page 936) through iconv, and UTF-16, with Windows' replacements for what does not convert.
#include "platform/kernel/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

// How many input bytes one undecodable character takes.
using unit_length = size_t (*)(const unsigned char* at, size_t left);

size_t gbk_unit(const unsigned char* at, size_t left) { return at[0] >= 0x81 && at[0] <= 0xFE && left > 1 ? 2 : 1; }
size_t utf16_unit(const unsigned char*, size_t left) { return left > 1 ? 2 : 1; }
size_t byte_unit(const unsigned char*, size_t) { return 1; }

std::string convert(const std::string& in, const char* to, const char* from, const std::string& replacement,
                    unit_length unit) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out;
    std::vector<char> buffer(in.size() * 4 + 16);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (src_left > 0) {
        char* dst = buffer.data();
        size_t dst_left = buffer.size();
        size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buffer.data(), buffer.size() - dst_left);
        if (r == size_t(-1) && errno != E2BIG) {  // EILSEQ or EINVAL: replace one character
            out += replacement;
            size_t skipped = unit(reinterpret_cast<const unsigned char*>(src), src_left);
            src += skipped;
            src_left -= skipped;
        }
    }
    iconv_close(cd);
    return out;
}

// Little-endian code units as bytes, whatever the host's order.
std::string bytes_of(const std::u16string& units) {
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out += char(u & 0xFF);
        out += char(u >> 8);
    }
    return out;
}

std::u16string utf16_of(const std::string& bytes) {
    std::u16string out(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < out.size(); ++i) out[i] = char16_t(uint8_t(bytes[2 * i]) | uint8_t(bytes[2 * i + 1]) << 8);
    return out;
}

std::u32string utf32_of(const std::string& bytes) {
    std::u32string out(bytes.size() / 4, U'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = char32_t(uint8_t(bytes[4 * i])) | char32_t(uint8_t(bytes[4 * i + 1])) << 8 |
                 char32_t(uint8_t(bytes[4 * i + 2])) << 16 | char32_t(uint8_t(bytes[4 * i + 3])) << 24;
    return out;
}

const std::string utf8_replacement = "\xEF\xBF\xBD";
const std::string utf16_replacement("\xFD\xFF", 2);
const std::string utf32_replacement("\xFD\xFF\x00\x00", 4);

}  // namespace

std::string gbk_to_utf8(const std::string& gbk) { return convert(gbk, "UTF-8", "GBK", utf8_replacement, gbk_unit); }

std::u32string gbk_to_utf32(const std::string& gbk) {
    return utf32_of(convert(gbk, "UTF-32LE", "GBK", utf32_replacement, gbk_unit));
}

std::u16string gbk_to_utf16(const std::string& gbk) {
    return utf16_of(convert(gbk, "UTF-16LE", "GBK", std::string("?\0", 2), gbk_unit));
}

std::string utf16_to_gbk(const std::u16string& utf16) {
    return convert(bytes_of(utf16), "GBK", "UTF-16LE", "?", utf16_unit);
}

std::string utf8_to_gbk(const std::string& utf8) {
    return utf16_to_gbk(utf16_of(convert(utf8, "UTF-16LE", "UTF-8", utf16_replacement, byte_unit)));
}

std::u32string utf16_to_utf32(const std::u16string& utf16) {
    return utf32_of(convert(bytes_of(utf16), "UTF-32LE", "UTF-16LE", utf32_replacement, utf16_unit));
}
