// Conversions made without the system's converter, for when it cannot be had (its modules absent, or no
// memory left to load them): UTF-8, UTF-16 and UTF-32 by their definitions, GBK for the characters of the
// texts the build knows.
#pragma once
#include <optional>
#include <string>

// As iconv would convert between "GBK", "UTF-8", "UTF-16LE" and "UTF-32LE", with the same replacements for
// malformed input; nothing when a GBK character is one the build does not know.
std::optional<std::string> convert_without_converter(const std::string& in, const char* to, const char* from,
                                                     const std::string& replacement);
