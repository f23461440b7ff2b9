// DrawTextA's placement, wrapping, prefixes and clipping, judged by where the ink lands on a bitmap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/kernel/gbk.h"
#include "tests/support/text_canvas.h"

namespace {

constexpr RECT canvas_rect{20, 10, 320, 100};
const char latin_face[] = "DejaVu Sans";

int width_of(const RECT& r) { return r.right - r.left; }
int height_of(const RECT& r) { return r.bottom - r.top; }

struct drawn {
    TextCanvas& canvas;
    RECT rect;  // as passed, or as DT_CALCRECT measured it
    RECT ink;
    int returned;
    int line;     // the font's line height
    SIZE extent;  // the case's text as shown, without prefixes
};

struct draw_case {
    const char* name;
    const char* text;
    UINT format;
    const char* width_from;  // the rectangle is as wide as this text (+2) from x = 150, else canvas_rect
    RECT dc_clip;            // a clip region selected first, when not empty
    const char* shown;       // the text without prefixes, when it differs
    std::function<void(const drawn&)> expect;
};

const draw_case cases[] = {
    {"LeftTop",
     "Hello",
     DT_SINGLELINE | DT_LEFT | DT_TOP,
     nullptr,
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_GE(d.ink.left, d.rect.left);
         EXPECT_LE(d.ink.left, d.rect.left + 3);
         EXPECT_LE(d.ink.right, d.rect.left + d.extent.cx + 1);
         EXPECT_GE(d.ink.top, d.rect.top);
         EXPECT_LE(d.ink.bottom, d.rect.top + d.line);
         EXPECT_EQ(d.returned, d.line);
     }},
    {"CentredBothWays",
     "Hello",
     DT_SINGLELINE | DT_CENTER | DT_VCENTER,
     nullptr,
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_NEAR((d.ink.left + d.ink.right) / 2.0, (d.rect.left + d.rect.right) / 2.0, 2.0);
         int top = d.rect.top + (height_of(d.rect) - d.line) / 2;
         EXPECT_GE(d.ink.top, top);
         EXPECT_LE(d.ink.bottom, top + d.line);
         EXPECT_EQ(d.returned, top - d.rect.top + d.line);  // the offset to the text's bottom
     }},
    {"RightBottom",
     "Hello",
     DT_SINGLELINE | DT_RIGHT | DT_BOTTOM,
     nullptr,
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_LE(d.ink.right, d.rect.right);
         EXPECT_GE(d.ink.right, d.rect.right - 3);
         EXPECT_GE(d.ink.top, d.rect.bottom - d.line);
         EXPECT_LE(d.ink.bottom, d.rect.bottom);
         EXPECT_EQ(d.returned, height_of(d.rect));
     }},
    {"VerticalPlacementNeedsSingleLine",
     "Hello",
     DT_VCENTER | DT_BOTTOM,
     nullptr,
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_LE(d.ink.bottom, d.rect.top + d.line);
         EXPECT_EQ(d.returned, d.line);
     }},
    {"WrapsAtSpaces",
     "aaa bbb ccc",
     DT_WORDBREAK,
     "aaa bbb",
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_EQ(d.returned, 2 * d.line);
         EXPECT_GT(d.ink.bottom, d.rect.top + d.line);
         EXPECT_LE(d.ink.bottom, d.rect.top + 2 * d.line);
         EXPECT_LE(d.ink.right, d.rect.right);
     }},
    {"WrapsBetweenCjkCharacters",
     "重庆小面重庆小面",
     DT_WORDBREAK,
     "重庆小",
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_EQ(d.returned, 3 * d.line);
         EXPECT_GT(d.ink.bottom, d.rect.top + 2 * d.line);
         EXPECT_LE(d.ink.right, d.rect.right);
     }},
    {"KeepsAWordWiderThanTheLineWhole",
     "abcdefghijklmnop",
     DT_WORDBREAK | DT_NOCLIP,
     "abc",
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_EQ(d.returned, d.line);
         EXPECT_GT(d.ink.right, d.rect.right + 20);
     }},
    {"BreaksLinesAtCrAndLf",
     "one\ntwo\r\nthree\rfour",
     DT_LEFT,
     nullptr,
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_EQ(d.returned, 4 * d.line);
         EXPECT_GT(d.ink.bottom, d.rect.top + 3 * d.line);
     }},
    {"SingleLineIgnoresLineBreaks",
     "one\ntwo",
     DT_SINGLELINE,
     nullptr,
     {},
     "onetwo",
     [](const drawn& d) {
         EXPECT_EQ(d.returned, d.line);
         EXPECT_NEAR(width_of(d.ink), d.extent.cx, 4);
     }},
    {"AmpersandUnderlinesTheNextCharacter",
     "&Hello",
     DT_SINGLELINE,
     nullptr,
     {},
     "Hello",
     [](const drawn& d) {
         RECT plain = d.ink;
         d.canvas.draw("Hello", RECT(d.rect), DT_SINGLELINE);
         RECT reference = d.canvas.ink();
         EXPECT_NEAR(plain.left, reference.left, 1);
         EXPECT_NEAR(plain.right, reference.right, 1);  // no "&" drawn, nothing moved
         EXPECT_GT(plain.bottom, reference.bottom);     // the underline, below the baseline
     }},
    {"DoubleAmpersandShowsOne",
     "A&&B",
     DT_SINGLELINE,
     nullptr,
     {},
     "A&B",
     [](const drawn& d) {
         Surface with_prefix = d.canvas.pixels();
         d.canvas.draw("A&B", RECT(d.rect), DT_SINGLELINE | DT_NOPREFIX);
         EXPECT_TRUE(with_prefix.pixels == d.canvas.pixels().pixels);
     }},
    {"NoPrefixShowsTheAmpersand",
     "&Hello",
     DT_SINGLELINE | DT_NOPREFIX,
     nullptr,
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_GT(width_of(d.ink), d.canvas.extent("Hello").cx);
         EXPECT_NEAR(width_of(d.ink), d.extent.cx, 4);
     }},
    {"TextWiderThanTheRectangleIsCutAtItsEdges",
     "The quick brown fox jumps",
     DT_SINGLELINE | DT_CENTER,
     "quick",
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_GE(d.ink.left, d.rect.left);
         EXPECT_LE(d.ink.left, d.rect.left + 1);
         EXPECT_LE(d.ink.right, d.rect.right);
         EXPECT_GE(d.ink.right, d.rect.right - 1);
     }},
    {"NoClipDrawsPastTheRectangle",
     "The quick brown fox jumps",
     DT_SINGLELINE | DT_CENTER | DT_NOCLIP,
     "quick",
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_LT(d.ink.left, d.rect.left - 20);
         EXPECT_GT(d.ink.right, d.rect.right + 20);
         EXPECT_NEAR(width_of(d.ink), d.extent.cx, 4);
     }},
    {"NoClipStillKeepsToTheDcClip",
     "The quick brown fox jumps",
     DT_SINGLELINE | DT_NOCLIP,
     "quick",
     {0, 0, 250, 120},
     nullptr,
     [](const drawn& d) {
         EXPECT_GT(250, d.rect.right + 20);
         EXPECT_LE(d.ink.right, 250);
         EXPECT_GE(d.ink.right, 249);
     }},
    {"CalcRectMeasuresAndDrawsNothing",
     "Hello",
     DT_SINGLELINE | DT_CALCRECT,
     nullptr,
     {},
     nullptr,
     [](const drawn& d) {
         EXPECT_EQ(d.ink.right, 0);
         EXPECT_EQ(width_of(d.rect), d.extent.cx);
         EXPECT_EQ(height_of(d.rect), d.line);
         EXPECT_EQ(d.returned, d.line);
     }},
};

void PrintTo(const draw_case& c, std::ostream* os) { *os << c.name; }

class DrawText : public testing::TestWithParam<draw_case> {};

TEST_P(DrawText, InkLandsWhereTheFlagsPutIt) {
    const draw_case& c = GetParam();
    TextCanvas canvas(400, 120, latin_face, -16);
    RECT rect = canvas_rect;
    if (c.width_from) rect = RECT{150, rect.top, 150 + canvas.extent(c.width_from).cx + 2, rect.bottom};
    if (c.dc_clip.right > c.dc_clip.left) {
        HRGN region = CreateRectRgnIndirect(&c.dc_clip);
        SelectClipRgn(canvas.dc(), region);
        DeleteObject(region);
    }
    int line = canvas.extent("x").cy;
    SIZE extent = canvas.extent(c.shown ? c.shown : c.text);
    int returned = canvas.draw(c.text, rect, c.format);
    RECT ink = canvas.ink();
    if (!(c.format & DT_CALCRECT)) {
        ASSERT_GT(ink.right, ink.left) << "nothing drawn";
    }
    c.expect(drawn{canvas, rect, ink, returned, line, extent});
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawText, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<draw_case>& info) { return info.param.name; });

// The share of the text colour in a pixel drawn over a background, read from the channel where the two
// differ most; the other channels must agree with it.
struct mix {
    double share;
    bool consistent;
};

mix share_of_text(COLORREF pixel, COLORREF text, COLORREF under) {
    const int got[3] = {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
    const int over[3] = {GetRValue(text), GetGValue(text), GetBValue(text)};
    const int below[3] = {GetRValue(under), GetGValue(under), GetBValue(under)};
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(over[c] - below[c]) > std::abs(over[widest] - below[widest])) widest = c;
    double share = double(got[widest] - below[widest]) / double(over[widest] - below[widest]);
    bool consistent = share >= -0.01 && share <= 1.01;
    for (int c = 0; c < 3; ++c)
        consistent = consistent && std::abs(below[c] + share * (over[c] - below[c]) - got[c]) <= 1.0;
    return {share, consistent};
}

struct line_height_case {
    const char* face;
    LONG height;
    LONG weight;
    int line;
};

// A line is as high as GDI's tmHeight: the face's Windows ascent and descent (1160 and 288 of 1000 for the
// build's Noto Sans CJK SC), each rounded to pixels; a positive height is that cell, so the em is smaller.
// Wine gives the same for this face: 17 at -12, 24 at -16, 20 at 20.
class LineHeight : public testing::TestWithParam<line_height_case> {};

TEST_P(LineHeight, IsTheFacesWindowsCell) {
    const line_height_case& c = GetParam();
    TextCanvas canvas(200, 200, c.face, c.height, c.weight);
    EXPECT_EQ(canvas.extent("a").cy, c.line);
    RECT rect{0, 0, 200, 200};
    EXPECT_EQ(canvas.draw("a\r\nb", rect, DT_CALCRECT), 2 * c.line);
    EXPECT_EQ(rect.bottom, 2 * c.line);
    RECT single{0, 0, 200, 200};
    EXPECT_EQ(canvas.draw("a", single, DT_SINGLELINE), c.line);
}

INSTANTIATE_TEST_SUITE_P(Fonts, LineHeight,
                         testing::Values(line_height_case{"Microsoft YaHei UI", -12, FW_NORMAL, 17},
                                         line_height_case{"Arial", -16, FW_NORMAL, 24},
                                         line_height_case{"微软雅黑", -29, FW_BOLD, 42},
                                         line_height_case{"Arial", 20, FW_NORMAL, 20},
                                         line_height_case{"微软雅黑", 42, FW_BOLD, 42}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(DrawTextBlending, GlyphCoverageMixesTheTextColourIntoWhatIsThere) {
    const COLORREF text = RGB(250, 10, 120);
    const COLORREF backgrounds[] = {RGB(30, 200, 90), RGB(255, 255, 255), RGB(0, 0, 0)};
    std::vector<Surface> drawn_over;
    for (COLORREF under : backgrounds) {
        TextCanvas canvas(100, 60, latin_face, -40);
        canvas.clear(under);
        SetTextColor(canvas.dc(), text);
        TextOutA(canvas.dc(), 10, 5, "O", 1);
        drawn_over.push_back(canvas.pixels());
    }
    long partial = 0, solid = 0;
    const Surface& first = drawn_over[0];
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) {
            // Every pixel is the text colour mixed into the background, by the same share whatever lies under it.
            std::vector<double> shares;
            for (size_t i = 0; i < drawn_over.size(); ++i) {
                mix m = share_of_text(colorref_from_pixel(drawn_over[i].at(x, y)), text, backgrounds[i]);
                ASSERT_TRUE(m.consistent) << x << "," << y << " over background " << i;
                shares.push_back(m.share);
            }
            for (double share : shares) ASSERT_NEAR(share, shares[0], 0.02) << x << "," << y;
            partial += shares[0] > 0.05 && shares[0] < 0.95;
            solid += shares[0] >= 0.99;
        }
    EXPECT_GT(partial, 20) << "anti-aliased edges";
    EXPECT_GT(solid, 20) << "the stroke's inside is the text colour itself";
}

TEST(DrawTextBlending, OpaqueModeFillsTheLineBehindTheText) {
    TextCanvas canvas(200, 60, latin_face, -16);
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    RECT rect{10, 10, 190, 50};
    canvas.draw("Hello", rect, DT_SINGLELINE);
    SIZE extent = canvas.extent("Hello");
    RECT ink = canvas.ink();
    RECT line{10, 10, 10 + extent.cx, 10 + extent.cy};
    EXPECT_TRUE(EqualRect(&ink, &line));
    EXPECT_EQ(colorref_from_pixel(canvas.pixels().at(10, 10 + extent.cy - 1)), RGB(0, 0, 255));  // below the baseline
}

}  // namespace
