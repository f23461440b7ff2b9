// Conversions without the system's converter: the Unicode forms by their definitions, GBK by the table of
// the characters the build knows.
#include "platform/kernel/gbk_fallback.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/kernel/known_characters.h"

namespace {

// A decoded character, or none where the input was malformed (the replacement goes there).
constexpr char32_t malformed = 0xFFFFFFFF;
// A GBK character the build's table lacks: the conversion fails.
constexpr char32_t unknown = 0xFFFFFFFE;

using Characters = std::vector<char32_t>;

unsigned char byte_at(const std::string& in, size_t i) { return static_cast<unsigned char>(in[i]); }

std::optional<char32_t> known_character(uint16_t code) {
    const KnownCharacter* end = known_characters + known_character_count;
    const KnownCharacter* found =
        std::lower_bound(known_characters, end, code, [](const KnownCharacter& k, uint16_t c) { return k.gbk < c; });
    if (found == end || found->gbk != code) return std::nullopt;
    return found->character;
}

std::optional<uint16_t> known_code(char32_t character) {
    for (size_t i = 0; i < known_character_count; ++i)
        if (known_characters[i].character == character) return known_characters[i].gbk;
    return std::nullopt;
}

// A lead byte takes the byte after it along, as the converter's replacement does.
Characters from_gbk(const std::string& in) {
    Characters out;
    for (size_t i = 0; i < in.size(); ++i) {
        unsigned char lead = byte_at(in, i);
        if (lead < 0x80) {
            out.push_back(lead);
        } else if (lead >= 0x81 && lead <= 0xFE && i + 1 < in.size()) {
            out.push_back(known_character(uint16_t(lead << 8 | byte_at(in, i + 1))).value_or(unknown));
            ++i;
        } else {
            out.push_back(lead == 0x80 ? U'\u20AC' : malformed);
        }
    }
    return out;
}

Characters from_utf16(const std::string& in) {
    Characters out;
    auto unit = [&](size_t i) { return char32_t(byte_at(in, i) | byte_at(in, i + 1) << 8); };
    for (size_t i = 0; i + 1 < in.size(); i += 2) {
        char32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < in.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            out.push_back(0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            out.push_back(u >= 0xD800 && u < 0xE000 ? malformed : u);
        }
    }
    if (in.size() % 2) out.push_back(malformed);
    return out;
}

Characters from_utf32(const std::string& in) {
    Characters out;
    for (size_t i = 0; i + 3 < in.size(); i += 4) {
        char32_t c = char32_t(byte_at(in, i)) | char32_t(byte_at(in, i + 1)) << 8 | char32_t(byte_at(in, i + 2)) << 16 |
                     char32_t(byte_at(in, i + 3)) << 24;
        out.push_back(c > 0x10FFFF || (c >= 0xD800 && c < 0xE000) ? malformed : c);
    }
    return out;
}

size_t utf8_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xF0) return lead < 0xF5 ? 4 : 0;
    if (lead >= 0xE0) return 3;
    return lead >= 0xC2 ? 2 : 0;
}

// The character of the sequence at i, or malformed when it is not a whole, shortest, valid one.
char32_t utf8_sequence(const std::string& in, size_t i, size_t length) {
    if (length == 0 || i + length > in.size()) return malformed;
    constexpr unsigned char lead_bits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t c = byte_at(in, i) & lead_bits[length];
    for (size_t k = 1; k < length; ++k) {
        if ((byte_at(in, i + k) & 0xC0) != 0x80) return malformed;
        c = c << 6 | (byte_at(in, i + k) & 0x3F);
    }
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return malformed;
    return c;
}

// Each byte of a malformed sequence is one replacement, as the converter gives it.
Characters from_utf8(const std::string& in) {
    Characters out;
    for (size_t i = 0; i < in.size();) {
        size_t length = utf8_length(byte_at(in, i));
        char32_t c = utf8_sequence(in, i, length);
        out.push_back(c);
        i += c == malformed ? 1 : length;
    }
    return out;
}

void put_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void put_unit(std::string& out, char32_t unit) {
    out += char(unit & 0xFF);
    out += char(unit >> 8 & 0xFF);
}

// Characters GBK lacks are unknown here: only the build's own texts are known to be GBK's.
bool put_gbk(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
        return true;
    }
    std::optional<uint16_t> code = known_code(c);
    if (!code) return false;
    out += char(*code >> 8);
    out += char(*code & 0xFF);
    return true;
}

bool put(std::string& out, char32_t c, const char* to) {
    if (std::strcmp(to, "GBK") == 0) return put_gbk(out, c);
    if (std::strcmp(to, "UTF-8") == 0) {
        put_utf8(out, c);
    } else if (std::strcmp(to, "UTF-16LE") == 0) {
        if (c >= 0x10000) put_unit(out, 0xD800 + ((c - 0x10000) >> 10));
        put_unit(out, c >= 0x10000 ? 0xDC00 + ((c - 0x10000) & 0x3FF) : c);
    } else {
        put_unit(out, c & 0xFFFF);
        put_unit(out, c >> 16);
    }
    return true;
}

Characters decode(const std::string& in, const char* from) {
    if (std::strcmp(from, "GBK") == 0) return from_gbk(in);
    if (std::strcmp(from, "UTF-8") == 0) return from_utf8(in);
    if (std::strcmp(from, "UTF-16LE") == 0) return from_utf16(in);
    return from_utf32(in);
}

}  // namespace

std::optional<std::string> convert_without_converter(const std::string& in, const char* to, const char* from,
                                                     const std::string& replacement) {
    std::string out;
    for (char32_t c : decode(in, from)) {
        if (c == unknown) return std::nullopt;
        if (c == malformed) {
            out += replacement;
        } else if (!put(out, c, to)) {
            return std::nullopt;
        }
    }
    return out;
}
