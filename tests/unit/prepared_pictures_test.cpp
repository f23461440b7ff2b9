// Pictures prepared ahead of their buttons: taken once, for exactly the bytes and background they were
// prepared for, and the same pixels the button would have decoded itself.
#include <gtest/gtest.h>

#include "tests/support/png_files.h"
#include "ui/prepared_pictures.h"

namespace {

const rgba_image half_covered{2, 1, {10, 20, 30, 255, /**/ 200, 100, 0, 128}};
constexpr COLORREF background = RGB(0x40, 0x50, 0x60);

TEST(PreparedPictures, AreTheBlendedPixelsAndAreTakenOnce) {
    const std::string png = encode_png(half_covered);
    prepare_picture(png, background);
    std::optional<decoded_picture> taken = take_prepared_picture(png, background);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->bgra, blended_picture(png, background)->bgra);
    EXPECT_FALSE(take_prepared_picture(png, background));
}

struct mismatch_case {
    const char* name;
    size_t length_cut;
    COLORREF asked_background;
};

class PreparedPictureMismatch : public testing::TestWithParam<mismatch_case> {};

// Another background or other bytes at the same place get nothing, and the prepared pixels are dropped.
TEST_P(PreparedPictureMismatch, GivesNothingAndDropsThePicture) {
    const std::string png = encode_png(half_covered);
    prepare_picture(png, background);
    std::string_view asked(png.data(), png.size() - GetParam().length_cut);
    EXPECT_FALSE(take_prepared_picture(asked, GetParam().asked_background));
    EXPECT_FALSE(take_prepared_picture(png, background));
}

INSTANTIATE_TEST_SUITE_P(Cases, PreparedPictureMismatch,
                         testing::Values(mismatch_case{"OtherBackground", 0, RGB(1, 2, 3)},
                                         mismatch_case{"ShorterBytes", 1, background}),
                         [](const auto& info) { return info.param.name; });

TEST(PreparedPictures, NothingIsPreparedForNoPictureOrOneThatDoesNotDecode) {
    const std::string broken = encode_png(half_covered).substr(0, 30);
    prepare_picture(broken, background);
    EXPECT_FALSE(take_prepared_picture(broken, background));
    EXPECT_FALSE(take_prepared_picture(std::string_view(), background));
}

}  // namespace
