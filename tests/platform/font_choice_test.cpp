// Which face draws a logical font: missing faces, heights, weights, and characters the face lacks.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/text/embedded_faces.h"
#include "platform/text/font_realise.h"
#include "platform/kernel/gbk.h"
#include "tests/support/text_canvas.h"

namespace {

LOGFONTA record(const std::string& face_utf8, LONG height, LONG weight) {
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWeight = weight;
    std::strncpy(log.lfFaceName, utf8_to_gbk(face_utf8).value().c_str(), LF_FACESIZE - 1);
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
    EXPECT_GT(ink_amount("NoSuchFace 123", -29, FW_BOLD, "HIE"),
              ink_amount("NoSuchFace 123", -29, FW_NORMAL, "HIE") * 1.25);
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

TEST(FontChoice, TheBuildsFaceDrawsWhateverFaceIsNamed) {
    for (const char* face : {"DejaVu Sans", "微软雅黑", "NoSuchFace 123", ""}) {
        SCOPED_TRACE(face);
        for (LONG weight : {FW_NORMAL, FW_BOLD}) {
            RealisedFont& font = realise_font(record(face, -24, weight));
            const EmbeddedFace* wanted = nullptr;
            for (size_t i = 0; i < embedded_face_count; ++i)
                if (embedded_faces[i].bold == (weight == FW_BOLD)) wanted = &embedded_faces[i];
            ASSERT_NE(wanted, nullptr);
            EXPECT_EQ(font.family(), wanted->family);
            EXPECT_EQ(font.bold(), weight == FW_BOLD);
        }
    }
}

// Neither character is in any of the program's texts, so neither is in the build's faces.
TEST(FontChoice, ACharacterTheBuildsFacesLackComesFromAnInstalledFace) {
    TextCanvas canvas(200, 60, "DejaVu Sans", -24);
    canvas.draw("鱼", RECT{10, 10, 190, 50}, DT_SINGLELINE);
    Surface first = canvas.pixels();
    RECT first_ink = canvas.ink();
    canvas.draw("汤", RECT{10, 10, 190, 50}, DT_SINGLELINE);
    // Real ideographs: each nearly a full em wide, and not one shared missing-character box.
    EXPECT_GE(first_ink.right - first_ink.left, 18);
    EXPECT_GE(canvas.ink().right - canvas.ink().left, 18);
    EXPECT_FALSE(first.pixels == canvas.pixels().pixels);
    EXPECT_NEAR(canvas.extent("鱼汤").cx, 48, 2);
    // A bold request draws them bolder, from a bold face or emboldened.
    EXPECT_GT(ink_amount("WenQuanYi Micro Hei", -24, FW_BOLD, "鱼汤"),
              ink_amount("WenQuanYi Micro Hei", -24, FW_NORMAL, "鱼汤") * 1.15);
}

}  // namespace
