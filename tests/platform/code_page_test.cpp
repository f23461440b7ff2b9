// The layer's code page at its edge: GBK to and from UTF-16 and UTF-8 with Windows' replacements,
// MultiByteToWideChar, the wide calls over the ANSI ones, and GBK paths over a UTF-8 file system.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/kernel/gbk.h"
#include "platform/win32.h"
#include "tests/support/text_canvas.h"

namespace {

struct to_gbk_case {
    const char* name;
    std::string utf8;
    std::string gbk;
};

// What a file name on the file system becomes in the program's code page.
const to_gbk_case to_gbk_cases[] = {
    {"Ascii", "a b.exe", "a b.exe"},      {"Chinese", "中文", "\xD6\xD0\xCE\xC4"},
    {"LatinInGbk", "é", "\xA8\xA6"},      {"TrailByteIsBackslash", "乗", "\x81\x5C"},
    {"HangulLackedByGbk", "a한b", "a?b"}, {"OutsideThePlaneIsTwoUnits", "😀x", "??x"},
};

class ToGbk : public testing::TestWithParam<to_gbk_case> {};

TEST_P(ToGbk, BecomesWhatWindowsBestFitGives) {
    EXPECT_EQ(utf8_to_gbk(GetParam().utf8), GetParam().gbk);
    if (GetParam().gbk.find('?') == std::string::npos) {
        EXPECT_EQ(gbk_to_utf8(GetParam().gbk), GetParam().utf8);
    }
}

INSTANTIATE_TEST_SUITE_P(CodePage, ToGbk, testing::ValuesIn(to_gbk_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct widen_case {
    const char* name;
    std::string gbk;
    int count;            // as passed; -1 takes the NUL along
    std::u16string wide;  // what comes back, NUL included when counted
};

const widen_case widen_cases[] = {
    {"WholeStringWithItsNul",
     "\xD6\xD0"
     "a",
     -1, std::u16string(u"中a\0", 3)},
    {"CountedBytesOnly",
     "\xD6\xD0"
     "a",
     2, u"中"},
    {"EuroSignAt0x80", "\x80", 1, u"\u20AC"},
    {"LeadByteAtTheEnd", "a\xD6", 2, u"a?"},
    {"LeadByteTakesItsBadTrailAlong",
     "\x81\x30"
     "b",
     3, u"?b"},
};

class Widen : public testing::TestWithParam<widen_case> {};

TEST_P(Widen, GivesTheUnitsAndTheirCount) {
    const widen_case& c = GetParam();
    int needed = MultiByteToWideChar(936, 0, c.gbk.c_str(), c.count, nullptr, 0);
    ASSERT_EQ(needed, int(c.wide.size()));
    std::u16string out(size_t(needed), u'\xFFFF');
    EXPECT_EQ(MultiByteToWideChar(936, 0, c.gbk.c_str(), c.count, out.data(), needed), needed);
    EXPECT_EQ(out, c.wide);
}

INSTANTIATE_TEST_SUITE_P(CodePage, Widen, testing::ValuesIn(widen_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, MultiByteToWideCharRefusesWhatItCannotDo) {
    WCHAR out[8];
    EXPECT_EQ(MultiByteToWideChar(936, 0,
                                  "\xD6\xD0"
                                  "abc",
                                  -1, out, 3),
              0)
        << "buffer too small";
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, out, 8), 0) << "another code page";
    EXPECT_EQ(MultiByteToWideChar(936, 0, nullptr, -1, out, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(936, 0, "abc", 0, out, 8), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xD6\xD0", -1, out, 8), 2) << "the ANSI code page is 936";
    EXPECT_EQ(out[0], u'中');
}

TEST(CodePage, DrawTextWDrawsWhatDrawTextADrawsOfTheSameText) {
    TextCanvas canvas(240, 60, "Noto Sans CJK SC", -20);
    const std::string gbk = utf8_to_gbk("重庆小面 A&B").value();
    RECT a_rect{0, 0, 240, 60}, w_rect = a_rect;
    int a = canvas.draw("重庆小面 A&B", a_rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    Surface by_a = canvas.pixels();
    canvas.clear();
    std::u16string wide = u"重庆小面 A&B";
    int w = DrawTextW(canvas.dc(), wide.c_str(), -1, &w_rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_EQ(w, a);
    EXPECT_EQ(canvas.pixels().pixels, by_a.pixels);
    canvas.clear();
    DrawTextW(canvas.dc(), wide.c_str(), 2, &w_rect, DT_SINGLELINE);
    Surface two_units = canvas.pixels();
    canvas.clear();
    DrawTextA(canvas.dc(), gbk.c_str(), 4, &a_rect, DT_SINGLELINE);
    EXPECT_EQ(two_units.pixels, canvas.pixels().pixels) << "the count is of UTF-16 units, not bytes";
    EXPECT_EQ(DrawTextW(canvas.dc(), nullptr, -1, &w_rect, DT_SINGLELINE), 0);
}

// A scratch folder holding the names a path may have; the process's directory is put back afterwards.
class GbkPaths : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(start_, sizeof start_), nullptr);
        char pattern[] = "/tmp/code_page_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        for (const char* name : folders) ASSERT_EQ(mkdir((root_ + "/" + name).c_str(), 0700), 0) << name;
    }
    void TearDown() override {
        ASSERT_EQ(chdir(start_), 0);
        for (auto name = std::rbegin(folders); name != std::rend(folders); ++name) rmdir((root_ + "/" + *name).c_str());
        rmdir(root_.c_str());
    }
    // "a/b" beside "a\\b", and "a?b" beside names holding what else Windows forbids: where the program would
    // land if such a name crossed into its paths.
    static constexpr const char* folders[] = {"中文", "乗",  "?",    "한",  "a",   "a/b", "a?b", "a\\b",
                                              "a:b",  "a*b", "a\"b", "a<b", "a>b", "a|b", "a\tb"};
    static std::string windows(const std::string& posix) {
        std::string path = posix;
        for (char& c : path)
            if (c == '/') c = '\\';
        return utf8_to_gbk(path).value();
    }
    static std::string current() {
        char buffer[PATH_MAX];
        return getcwd(buffer, sizeof buffer) ? buffer : "";
    }
    char start_[PATH_MAX] = {};
    std::string root_;
};

TEST_F(GbkPaths, SetAndGetCurrentDirectorySpeakGbkWithBackslashes) {
    for (const char* name : {"中文", "乗"}) {
        std::string posix = root_ + "/" + name;
        ASSERT_TRUE(SetCurrentDirectoryA(windows(posix).c_str())) << name;
        EXPECT_EQ(current(), posix);
        char buffer[MAX_PATH];
        DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
        EXPECT_EQ(std::string(buffer, length), windows(posix));
        EXPECT_EQ(GetCurrentDirectoryA(0, nullptr), length + 1) << "the size needed counts the NUL";
    }
}

TEST_F(GbkPaths, AFolderNamedBeyondGbkIsReadAsQuestionMarksAndNamesNoFolder) {
    ASSERT_EQ(chdir((root_ + "/한").c_str()), 0);
    char buffer[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
    EXPECT_EQ(std::string(buffer, length), windows(root_) + "\\?");
    // The folder really named "?" next to it is not where this path leads: no Windows path holds a '?'.
    EXPECT_FALSE(SetCurrentDirectoryA(buffer));
    EXPECT_EQ(current(), root_ + "/한");
}

TEST_F(GbkPaths, AFolderNamedWithWhatWindowsForbidsNamesNoFolder) {
    for (const char* name : {"a\\b", "a:b", "a*b", "a\"b", "a<b", "a>b", "a|b", "a\tb"}) {
        std::string posix = root_ + "/" + name;
        ASSERT_EQ(chdir(posix.c_str()), 0) << name;
        char buffer[MAX_PATH];
        DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
        EXPECT_EQ(std::string(buffer, length), windows(root_) + "\\a?b") << name;
        EXPECT_FALSE(SetCurrentDirectoryA(buffer)) << name;
        EXPECT_EQ(current(), posix) << name;
    }
}

TEST_F(GbkPaths, SetCurrentDirectoryFailsAndStaysWithoutAPath) {
    ASSERT_EQ(chdir(root_.c_str()), 0);
    for (const char* bad : {"", "a*b", "a|b", "\"quoted\"", "a:b", "a\tb", "missing"}) {
        EXPECT_FALSE(SetCurrentDirectoryA(bad)) << bad;
        EXPECT_EQ(current(), root_) << bad;
    }
    EXPECT_FALSE(SetCurrentDirectoryA(nullptr));
    EXPECT_TRUE(SetCurrentDirectoryA("\\"));
    EXPECT_EQ(current(), "/");
}

}  // namespace
