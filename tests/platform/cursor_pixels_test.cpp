// Cursor images as the displays hand them to their systems: the masks' meaning, alpha as each system
// wants it, and the desktop's scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/cursor_pixels.h"

namespace {

// A one-row image of the given pixels: masks of 1 and 0 per pixel.
CursorImage monochrome(std::vector<uint8_t> and_mask, std::vector<uint8_t> xor_mask) {
    CursorImage image;
    image.width = int(and_mask.size());
    image.height = 1;
    image.and_mask = std::move(and_mask);
    image.xor_mask = std::move(xor_mask);
    return image;
}

CursorImage colour(std::vector<uint32_t> pixels, std::vector<uint8_t> and_mask) {
    CursorImage image;
    image.width = int(pixels.size());
    image.height = 1;
    image.monochrome = false;
    image.colour = Surface(image.width, 1);
    image.colour.pixels = std::move(pixels);
    image.and_mask = std::move(and_mask);
    return image;
}

TEST(DeviceCursor, MasksAndColoursBecomeArgb) {
    struct Case {
        const char* name;
        CursorImage image;
        std::vector<uint32_t> argb;
    } cases[] = {
        // Screen, black, white, and inversion (which shows the screen too).
        {"Monochrome", monochrome({1, 0, 0, 1}, {0, 0, 1, 1}), {0, 0xFF000000, 0xFFFFFFFF, 0}},
        {"ColourWithoutAlphaIsOpaqueWhereTheMaskIsClear", colour({0x123456, 0x654321}, {0, 1}), {0xFF123456, 0}},
        {"ColourWithAlphaKeepsIt", colour({0x80FF0000, 0xFF00FF00}, {0, 0}), {0x80FF0000, 0xFF00FF00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DeviceCursor> device = device_cursor(c.image, DisplayScale(), CursorAlpha::straight);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->argb.pixels, c.argb);
    }
    std::optional<DeviceCursor> premultiplied =
        device_cursor(colour({0x80FF0000}, {0}), DisplayScale(), CursorAlpha::premultiplied);
    ASSERT_TRUE(premultiplied);
    EXPECT_EQ(premultiplied->argb.pixels[0], 0x80800000u);
}

TEST(DeviceCursor, AnImageLackingItsMasksMakesNone) {
    CursorImage short_xor = monochrome({0, 0}, {0});
    CursorImage short_colour = colour({0xFF000000}, {0, 0});
    short_colour.width = 2;
    CursorImage empty;
    for (const CursorImage* image : {&short_xor, &short_colour, &empty})
        EXPECT_FALSE(device_cursor(*image, DisplayScale(), CursorAlpha::straight));
}

TEST(DeviceCursor, ScaledWithItsHotspotAndNoDarkFringe) {
    // Opaque red beside transparency, at 150 %: the filtered edge is red and half covered, not darker.
    CursorImage image = colour({0xFFFF0000, 0xFFFF0000, 0, 0}, {0, 0, 1, 1});
    image.hotspot = POINT{2, 0};
    std::optional<DeviceCursor> device = device_cursor(image, DisplayScale(144), CursorAlpha::straight);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->argb.width, 6);
    EXPECT_EQ(device->hotspot.x, 3);
    for (uint32_t p : device->argb.pixels) {
        if (p >> 24) {
            EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u) << std::hex << p;
        }
    }
    EXPECT_TRUE(std::any_of(device->argb.pixels.begin(), device->argb.pixels.end(), [](uint32_t p) {
        return (p >> 24) > 0 && (p >> 24) < 0xFF;
    })) << "no filtered edge to look at";
}

}  // namespace
