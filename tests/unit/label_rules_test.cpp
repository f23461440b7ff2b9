// The label's settings as the banner's description gives them, and what they turn into for Win32.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/description_writer.h"
#include "tests/support/gbk_literals.h"
#include "tests/support/main_window_layout.h"
#include "ui/label_rules.h"
#include "ui/label_settings.h"
#include "ui/setting_lists.h"

namespace {

// Colours are COLORREF values with blue in the high byte: 0x00800000 is red 0, green 0, blue 0x80.
// Text and face name are compared as GBK bytes, since the settings carry them in that encoding. A
// negative lfHeight asks for a character height, here 29, rather than a cell height.
TEST(LabelSettings, TheBannerIsReadAsDescribed) {
    auto d = compiled_description();
    label_settings s = read_label_settings(unit_with_id(*d, banner_unit));
    EXPECT_EQ(s.text, gbk("重庆小面全部的教程请到 WWW.EXAMPLE.COM 下载"));
    EXPECT_EQ(s.text_colour, 0x00800000u);
    EXPECT_EQ(s.background_colour, 0x0097EEF8u);
    EXPECT_EQ(s.horizontal_alignment, align_centre);
    EXPECT_EQ(s.vertical_alignment, align_middle);
    EXPECT_FALSE(s.word_wrap);
    EXPECT_EQ(s.border_style, label_border_none);
    EXPECT_EQ(s.text_effect, text_effect_none);
    std::optional<LOGFONTA> font = label_font_record(s.font);
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->lfHeight, -29);
    EXPECT_EQ(font->lfWeight, 700);
    EXPECT_STREQ(font->lfFaceName, gbk("微软雅黑").c_str());
}

// The settings list ends just before label_text_effect, so the reader must cope with a list that
// is too short as well as with entries left at their initial value. The text is set to "x" because
// the default is not empty: otherwise a text that was never read could not be told from one that
// was.
TEST(LabelSettings, AbsentSettingsKeepTheDefaults) {
    unit_description unit;
    unit.settings.resize(label_text_effect);  // the common ones and the text
    unit.settings[label_text].bytes = "x";
    label_settings s = read_label_settings(unit);
    EXPECT_EQ(s.text, "x");
    label_settings defaults;
    EXPECT_EQ(defaults.text, gbk("标签"));
    EXPECT_EQ(s.background_colour, 0xFF000000u);
    EXPECT_EQ(s.text_colour, 0u);
    EXPECT_EQ(s.text_effect, text_effect_none);
    EXPECT_EQ(s.border_style, label_border_none);
    EXPECT_EQ(s.horizontal_alignment, align_left);
    EXPECT_EQ(s.vertical_alignment, align_middle);
    EXPECT_FALSE(s.word_wrap);
    EXPECT_TRUE(s.font.empty());
}

struct format_case {
    int horizontal;
    bool wrap;
    int vertical;
    UINT format;
};

// DT_LEFT and DT_TOP are both 0, so the row of unknown values expects the same format as left and
// top. The banner's row comes to 0x100 + 0x20 + 4 + 1 = 0x125. DrawText honours DT_VCENTER for
// single lines only, so it has no effect in the rows that wrap.
TEST(LabelTextFormat, FollowsAlignmentAndWrapping) {
    const format_case cases[] = {
        {align_centre, false, align_middle, DT_NOCLIP | DT_SINGLELINE | DT_VCENTER | DT_CENTER},  // the banner
        {align_left, false, align_top, DT_NOCLIP | DT_SINGLELINE | DT_LEFT | DT_TOP},
        {align_right, false, align_bottom, DT_NOCLIP | DT_SINGLELINE | DT_RIGHT | DT_BOTTOM},
        {align_centre, true, align_bottom,
         DT_NOCLIP | DT_CENTER | DT_WORDBREAK | DT_VCENTER},  // vertical ignored when wrapping
        {align_left, true, align_top, DT_NOCLIP | DT_WORDBREAK | DT_VCENTER},
        {7, false, 9, DT_NOCLIP | DT_SINGLELINE},  // unknown values: left, top
    };
    for (const format_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.horizontal << "/" << c.wrap << "/" << c.vertical);
        EXPECT_EQ(label_text_format(c.horizontal, c.wrap, c.vertical), c.format);
        // Without DT_NOPREFIX, DrawText takes an ampersand in the text as a mnemonic mark and
        // underlines the next character.
        EXPECT_FALSE(c.format & DT_NOPREFIX);
    }
}

struct border_case {
    int border_style;
    DWORD style_added;
    DWORD ex_added;
};

// The input carries WS_BORDER and all three extended edges, so each row tests the removal along
// with the addition. For label_border_double the extended style goes in as 0x20205 and comes out
// as 5: WS_EX_NOPARENTNOTIFY, which is no edge and must survive, and WS_EX_DLGMODALFRAME.
TEST(LabelBorder, ReplacesEveryEdgeBitWithTheOnesAskedFor) {
    const border_case cases[] = {
        {label_border_none, 0, 0},
        {label_border_sunken, 0, WS_EX_CLIENTEDGE},
        {label_border_double, 0, WS_EX_DLGMODALFRAME},
        {label_border_thin_sunken, 0, WS_EX_STATICEDGE},
        {label_border_sunken_double, 0, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME},
        {label_border_single_line, WS_BORDER, 0},
        {label_border_gradient, 0, 0},  // a frame the label would paint, not a window edge
        {9, 0, 0},
    };
    constexpr DWORD base = WS_CHILD | WS_CLIPSIBLINGS;
    constexpr DWORD edges = WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME | WS_EX_STATICEDGE;
    for (const border_case& c : cases) {
        SCOPED_TRACE(c.border_style);
        label_styles s = label_border_styles(c.border_style, base | WS_BORDER, WS_EX_NOPARENTNOTIFY | edges);
        EXPECT_EQ(s.style, base | c.style_added);
        EXPECT_EQ(s.ex_style, WS_EX_NOPARENTNOTIFY | c.ex_added);
    }
}

// The order of the passes is part of the result: the pass in the text's own colour comes last, so
// drawing them in turn leaves it on top. Sunken differs from raised in what moves: the white copy
// stays at r and the text itself shifts by one pixel.
TEST(LabelTextPasses, EffectsDrawACopyAroundTheText) {
    const RECT r{0, 0, 100, 40};
    const RECT by1{1, 1, 101, 41}, by2{2, 2, 102, 42};
    constexpr COLORREF navy = 0x800000;
    struct pass_case {
        int effect;
        std::vector<text_pass> passes;
    };
    const pass_case cases[] = {
        {text_effect_none, {{r, navy}}},
        {text_effect_raised, {{by1, 0xFFFFFF}, {r, navy}}},
        {text_effect_sunken, {{r, 0xFFFFFF}, {by1, navy}}},
        {text_effect_shadowed, {{by2, 0x000000}, {r, navy}}},
        {4, {{r, navy}}},  // unknown: no copy
    };
    for (const pass_case& c : cases) {
        SCOPED_TRACE(c.effect);
        std::vector<text_pass> got = label_text_passes(c.effect, r, navy);
        // Stops the test on a wrong count, because the loop below indexes both lists by the length
        // of one.
        ASSERT_EQ(got.size(), c.passes.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(EqualRect(&got[i].rect, &c.passes[i].rect)) << i;
            EXPECT_EQ(got[i].colour, c.passes[i].colour) << i;
        }
    }
}

TEST(LabelFont, TheRecordIsKeptButForCharacterSetPrecisionQualityAndPitch) {
    // Zeroed first so that the bytes after the short face name are defined; the memcmp below
    // covers them too.
    LOGFONTA saved{};
    saved.lfHeight = -29;
    saved.lfWeight = 700;
    saved.lfItalic = 1;
    saved.lfCharSet = GB2312_CHARSET;
    saved.lfOutPrecision = 3;
    saved.lfClipPrecision = 2;
    saved.lfQuality = 1;
    saved.lfPitchAndFamily = 34;
    std::strcpy(saved.lfFaceName, "Face");
    // The length is given because the record holds zero bytes, at which a plain C string would
    // end.
    std::string bytes(reinterpret_cast<const char*>(&saved), sizeof saved);
    std::optional<LOGFONTA> made = label_font_record(bytes);
    ASSERT_TRUE(made.has_value());
    LOGFONTA expected = saved;
    expected.lfCharSet = DEFAULT_CHARSET;
    expected.lfOutPrecision = OUT_DEFAULT_PRECIS;
    expected.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    expected.lfQuality = PROOF_QUALITY;
    expected.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    EXPECT_EQ(std::memcmp(&*made, &expected, sizeof expected), 0);
    EXPECT_FALSE(label_font_record("").has_value());
    // LOGFONTA takes 60 bytes, so this record is one byte short and must be refused rather than
    // read past its end.
    EXPECT_FALSE(label_font_record(bytes.substr(0, 59)).has_value());
}

}  // namespace
