// Where the parts of a message box go for texts of different sizes, with and without an icon.
#include <gtest/gtest.h>

#include "platform/controls/message_box_window.h"

namespace {

struct layout_case {
    const char* name;
    SIZE text;
    bool icon;
};

class MessageBoxLayoutCases : public testing::TestWithParam<layout_case> {};

TEST_P(MessageBoxLayoutCases, IconLeftTextRightButtonRowBelowAtTheRight) {
    const layout_case& c = GetParam();
    MessageBoxLayout l = lay_out_message_box(c.text, c.icon);
    EXPECT_EQ(l.text.right - l.text.left, c.text.cx);
    EXPECT_EQ(l.text.bottom - l.text.top, c.text.cy);
    if (c.icon) {
        EXPECT_LE(l.icon.right, l.text.left);
        // A text shorter than the icon sits level with its middle; a taller one starts level with its top.
        if (c.text.cy < 32)
            EXPECT_LE(std::abs((l.text.top + l.text.bottom) - (l.icon.top + l.icon.bottom)), 1);
        else
            EXPECT_EQ(l.text.top, l.icon.top);
        EXPECT_LT(l.icon.bottom, l.band_top);
    } else {
        EXPECT_TRUE(l.icon.left == l.icon.right);
    }
    EXPECT_LT(l.text.bottom, l.band_top);
    EXPECT_LT(l.text.right, l.client.cx);
    EXPECT_GT(l.button.top, l.band_top);
    EXPECT_LT(l.button.bottom, l.client.cy);
    EXPECT_EQ(l.client.cx - l.button.right, l.client.cy - l.button.bottom);  // the same inset from the corner
    EXPECT_GE(l.button.left, 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, MessageBoxLayoutCases,
                         testing::Values(layout_case{"OneShortLine", SIZE{40, 12}, true},
                                         layout_case{"SeveralLines", SIZE{200, 60}, true},
                                         layout_case{"WideLines", SIZE{700, 24}, true},
                                         layout_case{"NoIcon", SIZE{120, 36}, false},
                                         layout_case{"NoText", SIZE{0, 0}, true}),
                         [](const testing::TestParamInfo<layout_case>& info) { return info.param.name; });

TEST(MessageBoxLayout, WrapsTextAtThreeEighthsOfTheScreenButNeverNarrowerThan200) {
    EXPECT_EQ(message_box_text_width(SIZE{1920, 1080}), 720);
    EXPECT_EQ(message_box_text_width(SIZE{320, 240}), 200);
}

}  // namespace
