// Conversion between the layer's code page, GBK (936), and the encodings of the system underneath: UTF-8 for
// the file system, X11, fontconfig and standard error; UTF-16 for the wide-character calls; UTF-32 for drawing.
#pragma once
#include <string>

// Undecodable bytes become U+FFFD; a lead byte takes the byte after it along, as Windows' tables do.
std::string gbk_to_utf8(const std::string& gbk);
std::u32string gbk_to_utf32(const std::string& gbk);
// As MultiByteToWideChar(936, 0, ...): undecodable bytes become '?'.
std::u16string gbk_to_utf16(const std::string& gbk);

// As Windows' best-fit conversion: each UTF-16 unit that GBK lacks becomes one '?'.
std::string utf16_to_gbk(const std::u16string& utf16);
// A UTF-8 name is taken as the UTF-16 name Windows would hold, then converted as above.
std::string utf8_to_gbk(const std::string& utf8);

// Unpaired surrogates become U+FFFD.
std::u32string utf16_to_utf32(const std::u16string& utf16);
