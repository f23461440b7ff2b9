// The program's texts are GBK; where one reaches the system it goes through the wide-character calls,
// converted here with code page 936 whatever the system's own ANSI code page is.
#pragma once
#include <optional>
#include <string>

#include "platform/win32.h"

using wide_text = std::basic_string<WCHAR>;

// Nothing when the system cannot convert it (short of memory): never an empty text in its place.
std::optional<wide_text> wide_from_gbk(const char* gbk);
// The same record with its GBK face name in UTF-16, cut to the record's 31 units if need be.
std::optional<LOGFONTW> wide_font_record(const LOGFONTA& record);
// As the ANSI calls themselves convert, for names that must match what an ANSI call registered.
std::optional<wide_text> wide_from_ansi(const char* text);
