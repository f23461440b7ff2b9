// GBK (code page 936) through iconv, and UTF-16, with Windows' replacements for what does not convert.
#include "platform/kernel/gbk.h"

#include <iconv.h>

#include "platform/kernel/gbk_fallback.h"

#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

// How many input bytes one undecodable character takes.
using unit_length = size_t (*)(const unsigned char* at, size_t left);

size_t gbk_unit(const unsigned char* at, size_t left) { return at[0] >= 0x81 && at[0] <= 0xFE && left > 1 ? 2 : 1; }
size_t utf16_unit(const unsigned char*, size_t left) { return left > 1 ? 2 : 1; }
size_t byte_unit(const unsigned char*, size_t) { return 1; }

// Without the converter (glibc's modules absent, or no memory to load them), the build's own table.
std::optional<std::string> convert(const std::string& in, const char* to, const char* from,
                                   const std::string& replacement, unit_length unit) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return convert_without_converter(in, to, from, replacement);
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

template <class Result, class Form>
std::optional<Result> as(const std::optional<std::string>& bytes, Form form) {
    if (!bytes) return std::nullopt;
    return form(*bytes);
}

}  // namespace

std::optional<std::string> gbk_to_utf8(const std::string& gbk) {
    return convert(gbk, "UTF-8", "GBK", utf8_replacement, gbk_unit);
}

std::optional<std::u32string> gbk_to_utf32(const std::string& gbk) {
    return as<std::u32string>(convert(gbk, "UTF-32LE", "GBK", utf32_replacement, gbk_unit), utf32_of);
}

std::optional<std::u16string> gbk_to_utf16(const std::string& gbk) {
    return as<std::u16string>(convert(gbk, "UTF-16LE", "GBK", std::string("?\0", 2), gbk_unit), utf16_of);
}

std::optional<std::string> utf16_to_gbk(const std::u16string& utf16) {
    return convert(bytes_of(utf16), "GBK", "UTF-16LE", "?", utf16_unit);
}

std::optional<std::string> utf8_to_gbk(const std::string& utf8) {
    std::optional<std::u16string> utf16 =
        as<std::u16string>(convert(utf8, "UTF-16LE", "UTF-8", utf16_replacement, byte_unit), utf16_of);
    if (!utf16) return std::nullopt;
    return utf16_to_gbk(*utf16);
}

std::optional<std::u32string> utf16_to_utf32(const std::u16string& utf16) {
    return as<std::u32string>(convert(bytes_of(utf16), "UTF-32LE", "UTF-16LE", utf32_replacement, utf16_unit),
                              utf32_of);
}
