// Which face draws a logical font: missing faces, heights, weights, and characters the face lacks.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/font_realise.h"
#include "platform/gbk.h"
#include "tests/support/text_canvas.h"

namespace {

LOGFONTA record(const std::string& face_utf8, LONG height, LONG weight) {
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWeight = weight;
    std::strncpy(log.lfFaceName, utf8_to_gbk(face_utf8).c_str(), LF_FACESIZE - 1);
    return log;
}

int ink_height(const std::string& face, LONG height, LONG weight, const char* text) {
    TextCanvas canvas(300, 120, face, height, weight);
    canvas.draw(text, RECT{10, 10, 290, 110}, DT_SINGLELINE | DT_NOCLIP);
    RECT ink = canvas.ink();
    return ink.bottom - ink.top;
}

double ink_amount(const std::string& face, LONG height, LONG weight, const char* text) {
    TextCanvas canvas(300, 120, face, height, weight);
    canvas.draw(text, RECT{10, 10, 290, 110}, DT_SINGLELINE | DT_NOCLIP);
    return canvas.ink_amount();
}

TEST(FontChoice, AMissingFaceGivesAnotherOfTheSameHeightAndWeight) {
    RealisedFont& font = realise_font(record("NoSuchFace 123", -29, FW_BOLD));
    EXPECT_FALSE(font.family().empty());
    EXPECT_NE(font.family(), "NoSuchFace 123");
    EXPECT_EQ(font.em_pixels(), 29);
    EXPECT_TRUE(font.bold());
    // Capital letters stand about 0.7 em tall in any Latin design; bold strokes carry clearly more ink.
    int cap = ink_height("NoSuchFace 123", -29, FW_BOLD, "HIE");
    EXPECT_GE(cap, 17);
    EXPECT_LE(cap, 23);
    EXPECT_GT(ink_amount("NoSuchFace 123", -29, FW_BOLD, "HIE"), ink_amount("NoSuchFace 123", -29, FW_NORMAL, "HIE") * 1.25);
}

TEST(FontChoice, PositiveHeightIsTheCellNegativeTheCharacterHeight) {
    for (const char* face : {"DejaVu Sans", "微软雅黑", "NoSuchFace 123"}) {
        SCOPED_TRACE(face);
        TextCanvas cell(10, 10, face, 30);
        EXPECT_NEAR(cell.extent("x").cy, 30, 1);
        EXPECT_EQ(realise_font(record(face, -30, FW_NORMAL)).em_pixels(), 30);
        EXPECT_LE(realise_font(record(face, 30, FW_NORMAL)).em_pixels(), 30);
    }
}

TEST(FontChoice, ABoldRequestWithoutABoldFaceIsEmboldened) {
    // WenQuanYi Micro Hei comes in one weight only; when it is installed, bold is synthesised.
    RealisedFont& font = realise_font(record("WenQuanYi Micro Hei", -24, FW_BOLD));
    if (font.family() != "WenQuanYi Micro Hei") GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    EXPECT_TRUE(font.bold());
    EXPECT_GT(ink_amount("WenQuanYi Micro Hei", -24, FW_BOLD, "重庆小面 HIE"),
              ink_amount("WenQuanYi Micro Hei", -24, FW_NORMAL, "重庆小面 HIE") * 1.15);
}

TEST(FontChoice, ChineseTextInALatinFaceStillDrawsChineseCharacters) {
    ASSERT_EQ(realise_font(record("DejaVu Sans", -24, FW_NORMAL)).family(), "DejaVu Sans");
    TextCanvas canvas(200, 60, "DejaVu Sans", -24);
    canvas.draw("重", RECT{10, 10, 190, 50}, DT_SINGLELINE);
    Surface first = canvas.pixels();
    RECT first_ink = canvas.ink();
    canvas.draw("面", RECT{10, 10, 190, 50}, DT_SINGLELINE);
    // Real ideographs: each nearly a full em wide, and not one shared missing-character box.
    EXPECT_GE(first_ink.right - first_ink.left, 18);
    EXPECT_GE(canvas.ink().right - canvas.ink().left, 18);
    EXPECT_FALSE(first.pixels == canvas.pixels().pixels);
    EXPECT_NEAR(canvas.extent("重面").cx, 48, 2);
}

}  // namespace
