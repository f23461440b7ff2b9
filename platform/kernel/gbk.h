// Conversion between the layer's code page, GBK (936), and the encodings of the system underneath: UTF-8 for
// the file system, X11, fontconfig and standard error; UTF-16 for the wide-character calls; UTF-32 for drawing.
// Each gives nothing when it cannot convert at all: without the system's converter (its modules absent,
// or no memory to load them) only the characters of the build's own texts convert.
#pragma once
#include <optional>
#include <string>

// Undecodable bytes become U+FFFD; a lead byte takes the byte after it along, as Windows' tables do.
std::optional<std::string> gbk_to_utf8(const std::string& gbk);
std::optional<std::u32string> gbk_to_utf32(const std::string& gbk);
// As MultiByteToWideChar(936, 0, ...): undecodable bytes become '?'.
std::optional<std::u16string> gbk_to_utf16(const std::string& gbk);

// As Windows' best-fit conversion: each UTF-16 unit that GBK lacks becomes one '?'.
std::optional<std::string> utf16_to_gbk(const std::u16string& utf16);
// A UTF-8 name is taken as the UTF-16 name Windows would hold, then converted as above.
std::optional<std::string> utf8_to_gbk(const std::string& utf8);

// Unpaired surrogates become U+FFFD.
std::optional<std::u32string> utf16_to_utf32(const std::u16string& utf16);
