// Conversion between the program's GBK texts and the UTF-8 the display and fonts speak.
#pragma once
#include <string>

std::string gbk_to_utf8(const std::string& gbk);
std::u32string gbk_to_utf32(const std::string& gbk);
std::string utf8_to_gbk(const std::string& utf8);
