// Test texts are written in UTF-8; the program speaks GBK.
#pragma once
#include <string>

#include "platform/kernel/gbk.h"

inline std::string gbk(const std::string& utf8) { return utf8_to_gbk(utf8).value(); }
