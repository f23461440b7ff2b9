// One picture button on its own window: what it draws, its shape, its looks under the mouse, its GDI objects.
#include <gtest/gtest.h>

#include <array>

#include "platform/gdi/gdi_object.h"
#include "platform/headless/headless_display.h"
#include "tests/support/png_files.h"
#include "ui/picture_button.h"
#include "ui/setting_lists.h"

namespace {

constexpr uint32_t magenta = 0x00FF00FFu;  // COLORREF: red and blue

// A 20x20 picture: the left `cut` columns magenta, the rest of one colour (R, G, B).
std::string picture(int cut, uint8_t r, uint8_t g, uint8_t b) {
    rgba_image image{20, 20, std::vector<uint8_t>(20 * 20 * 4)};
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            uint8_t* p = &image.rgba[size_t(y * 20 + x) * 4];
            bool cut_away = x < cut;
            p[0] = cut_away ? 255 : r;
            p[1] = cut_away ? 0 : g;
            p[2] = cut_away ? 255 : b;
            p[3] = 255;
        }
    return encode_png(image);
}

struct button_settings {
    std::array<std::string, 4> pictures;  // normal, hover, pressed, disabled
    uint32_t transparent = default_colour_marker;
    int type = 0;
};

unit_description describe(const button_settings& s) {
    unit_description u;
    u.id = 0x16000001;
    u.kind = &picture_button_kind;
    for (size_t i = 0; i < picture_button_setting_count; ++i)
        u.settings.push_back(setting_value{picture_button_setting_types[i]});
    u.settings[picture_button_button_type].number = s.type;
    for (size_t i = 0; i < 4; ++i) u.settings[picture_button_normal_picture + i].bytes = s.pictures[i];
    u.settings[picture_button_transparent_colour].number = int32_t(s.transparent);
    return u;
}

class PictureButton : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc{};
        if (!GetClassInfoA(GetModuleHandleA(nullptr), "PictureButtonTestParent", &wc)) {
            wc.lpfnWndProc = DefWindowProcA;
            wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
            wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
            wc.lpszClassName = "PictureButtonTestParent";
            RegisterClassA(&wc);
        }
        headless().move_to(500, 500);
        baseline = gdi_live_object_count();
        parent = CreateWindowExA(0, "PictureButtonTestParent", "", WS_OVERLAPPED | WS_CLIPCHILDREN, 0, 0, 200, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        DestroyWindow(parent);
        pump();
        EXPECT_EQ(gdi_live_object_count(), baseline) << "GDI objects left behind";
    }
    HWND create(const button_settings& s) {
        settings = s;  // the unit's pictures are views into it
        unit = describe(settings);
        unit_creation c{unit, 0, parent, 100, 10, 10, 30, 30, 1, unit.id};
        button = picture_button_kind.create(c);
        ShowWindow(button, SW_SHOWNA);
        ShowWindow(parent, SW_SHOW);
        pump();
        return button;
    }
    static void pump() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    static uint32_t at(int x, int y) { return headless().framebuffer().at(x, y) & 0xFFFFFFu; }

    size_t baseline = 0;
    HWND parent = nullptr;
    HWND button = nullptr;
    button_settings settings;
    unit_description unit;
};

TEST_F(PictureButton, DrawsThePictureAtItsOwnSizeFromTheTopLeftAndBlackBeyond) {
    ASSERT_NE(create({{picture(0, 0x11, 0x22, 0x33)}}), nullptr);
    EXPECT_EQ(at(10, 10), 0x112233u);
    EXPECT_EQ(at(29, 29), 0x112233u);
    EXPECT_EQ(at(30, 10), 0x000000u);  // the button is 30 wide, the picture 20
    EXPECT_EQ(at(39, 39), 0x000000u);
    EXPECT_EQ(at(40, 40), 0xFFFFFFu);  // the parent
}

TEST_F(PictureButton, TheTransparentColourIsCutOutOfTheWindowForDrawingAndTheMouse) {
    ASSERT_NE(create({{picture(5, 0x11, 0x22, 0x33)}, magenta}), nullptr);
    EXPECT_EQ(WindowFromPoint(POINT{12, 12}), parent);
    EXPECT_EQ(WindowFromPoint(POINT{16, 12}), button);
    EXPECT_EQ(WindowFromPoint(POINT{35, 12}), parent);  // beyond the picture there is no shape either
    EXPECT_EQ(at(12, 12), 0xFFFFFFu);
    EXPECT_EQ(at(16, 12), 0x112233u);
}

TEST_F(PictureButton, TheShapeFollowsThePictureOfTheLook) {
    // Hover cuts away more than normal; pressed has no picture of its own and falls back to normal.
    ASSERT_NE(create({{picture(5, 0x11, 0x11, 0x11), picture(10, 0x22, 0x22, 0x22)}, magenta}), nullptr);
    headless().move_to(17, 15);
    pump();
    EXPECT_EQ(picture_button_visual_state(button), picture_button_hover);
    EXPECT_EQ(at(22, 15), 0x222222u);
    EXPECT_EQ(at(17, 15), 0xFFFFFFu);  // inside the normal shape, cut away from the hover one
    EXPECT_EQ(WindowFromPoint(POINT{17, 15}), parent);
}

TEST_F(PictureButton, DisablingShowsTheDisabledPictureAtOnceAndEnablingTheNormalOneAgain) {
    ASSERT_NE(create({{picture(0, 0x11, 0x11, 0x11), "", "", picture(0, 0x44, 0x44, 0x44)}}), nullptr);
    EnableWindow(button, FALSE);
    EXPECT_FALSE(GetUpdateRect(button, nullptr, FALSE)) << "painted at once, not left for later";
    pump();
    EXPECT_EQ(at(15, 15), 0x444444u);
    EnableWindow(button, TRUE);
    EXPECT_FALSE(GetUpdateRect(button, nullptr, FALSE));
    pump();
    EXPECT_EQ(at(15, 15), 0x111111u);
}

TEST_F(PictureButton, WithoutAWindowToLiveInThereIsNoButtonAndNothingIsKept) {
    settings = {{picture(0, 1, 2, 3)}};
    unit = describe(settings);
    unit_creation c{unit, 0, nullptr, 100, 0, 0, 30, 30, 1, unit.id};  // a child without a parent
    EXPECT_EQ(picture_button_kind.create(c), nullptr);
}

}  // namespace
