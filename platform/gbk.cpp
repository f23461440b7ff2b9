// GBK (code page 936) through iconv; undecodable bytes become U+FFFD rather than ending the text.
#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

std::string convert(const std::string& in, const char* to, const char* from, const std::string& replacement) {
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
        if (r == size_t(-1)) {
            if (errno == E2BIG) continue;
            out += replacement;  // EILSEQ or EINVAL: skip one byte
            ++src;
            --src_left;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string gbk_to_utf8(const std::string& gbk) { return convert(gbk, "UTF-8", "GBK", "\xEF\xBF\xBD"); }

std::string utf8_to_gbk(const std::string& utf8) { return convert(utf8, "GBK", "UTF-8", "?"); }

std::u32string gbk_to_utf32(const std::string& gbk) {
    std::string raw = convert(gbk, "UTF-32LE", "GBK", std::string("\xFD\xFF\x00\x00", 4));
    std::u32string out(raw.size() / 4, U'\0');
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = char32_t(uint8_t(raw[4 * i])) | char32_t(uint8_t(raw[4 * i + 1])) << 8 |
                 char32_t(uint8_t(raw[4 * i + 2])) << 16 | char32_t(uint8_t(raw[4 * i + 3])) << 24;
    return out;
}
