// Conversions made without the system's converter: the Unicode forms by their definitions, GBK only for
// the characters of the build's own texts, and nothing (not an empty text) for a character it lacks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/kernel/gbk.h"
#include "platform/kernel/gbk_fallback.h"

namespace {

struct fallback_case {
    const char* name;
    std::string in;
    const char* from;
    const char* to;
    std::optional<std::string> out;  // nothing: the conversion must fail
};

const fallback_case fallback_cases[] = {
    {"KnownGbkToUtf8", "\xB4\xED\xCE\xF3 ok", "GBK", "UTF-8", "错误 ok"},
    {"UnknownGbkFails", "\xD3\xE3", "GBK", "UTF-8", std::nullopt},  // 鱼: in no text of the build
    {"EuroByte", "\x80", "GBK", "UTF-8", "\u20AC"},
    {"LoneLeadByteIsReplaced", "a\xB4", "GBK", "UTF-8", "a\xEF\xBF\xBD"},
    {"Utf16ToKnownGbk", std::string("\x19\x95\xEF\x8B", 4), "UTF-16LE", "GBK", "\xB4\xED\xCE\xF3"},
    {"Utf16ToUnknownGbkFails", std::string("\x7C\x9C", 2), "UTF-16LE", "GBK", std::nullopt},
    {"SurrogatePairToUtf8", std::string("\x3D\xD8\x00\xDE", 4), "UTF-16LE", "UTF-8", "\xF0\x9F\x98\x80"},
    {"UnpairedSurrogateIsReplaced", std::string("\x3D\xD8", 2), "UTF-16LE", "UTF-8", "\xEF\xBF\xBD"},
    {"MalformedUtf8ByteByByte", "a\xE4\xB8", "UTF-8", "UTF-16LE", std::string("a\0\xFD\xFF\xFD\xFF", 6)},
    {"OverlongUtf8IsReplaced", "\xC0\xAF", "UTF-8", "UTF-16LE", std::string("\xFD\xFF\xFD\xFF", 4)},
    {"Utf8ToUtf32", "中", "UTF-8", "UTF-32LE", std::string("\x2D\x4E\0\0", 4)},
};

class WithoutConverter : public testing::TestWithParam<fallback_case> {};

TEST_P(WithoutConverter, ConvertsWhatTheBuildKnows) {
    const fallback_case& c = GetParam();
    std::string replacement = std::string(c.to) == "GBK"        ? "?"
                              : std::string(c.to) == "UTF-8"    ? "\xEF\xBF\xBD"
                              : std::string(c.to) == "UTF-16LE" ? std::string("\xFD\xFF", 2)
                                                                : std::string("\xFD\xFF\0\0", 4);
    EXPECT_EQ(convert_without_converter(c.in, c.to, c.from, replacement), c.out);
}

INSTANTIATE_TEST_SUITE_P(CodePage, WithoutConverter, testing::ValuesIn(fallback_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where both can convert, the table gives what the converter gives.
TEST(WithoutConverter, AgreesWithTheConverterOnTheBuildsTexts) {
    for (const char* utf8 : {"错误", "运行时出错!", "确定", "载入启动窗口失败"}) {
        std::string gbk = utf8_to_gbk(utf8).value();
        EXPECT_EQ(convert_without_converter(gbk, "UTF-8", "GBK", "\xEF\xBF\xBD"), std::string(utf8)) << utf8;
        EXPECT_EQ(convert_without_converter(utf8, "GBK", "UTF-8", "?"), gbk) << utf8;
    }
}

}  // namespace
