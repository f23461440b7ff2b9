// xiaomian-snapshot: the main window's client area as a PNG, and the program closed behind it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/description_writer.h"
#include "tests/support/main_window_layout.h"
#include "tests/support/png_files.h"
#include "ui/picture_button.h"
#include "ui/setting_lists.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SnapshotTool, WritesTheClientAreaAndEndsTheProgram) {
    std::string path = testing::TempDir() + "xiaomian_snapshot_" + std::to_string(getpid()) + ".png";
    ASSERT_EQ(run(std::string("'") + XIAOMIAN_SNAPSHOT_TOOL + "' '" + path + "'"), 0);
    std::optional<rgba_image> shot = decode_png_independently(read_file(path));
    std::remove(path.c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width,
              main_window_size.cx);  // the headless screen draws no frame: the client area is the whole window
    EXPECT_EQ(shot->height, main_window_size.cy);
    // A dish's opaque middle, straight from its picture; the empty client area in the button face.
    auto d = compiled_description();
    const POINT first = picture_places[0];
    const unit_description* dish = nullptr;
    for (const unit_description& u : d->windows.front().units)
        if (u.kind == &picture_button_kind && u.number(setting_left) == first.x && u.number(setting_top) == first.y)
            dish = &u;
    ASSERT_NE(dish, nullptr);
    std::optional<rgba_image> picture =
        decode_png_independently(std::string(dish->bytes(picture_button_normal_picture)));
    ASSERT_TRUE(picture);
    auto shot_at = [&](int x, int y) {
        const uint8_t* p = &shot->rgba[size_t(y * shot->width + x) * 4];
        return std::vector<uint8_t>(p, p + 3);
    };
    const int half = picture_side / 2;
    const uint8_t* middle = &picture->rgba[size_t(half * picture->width + half) * 4];
    ASSERT_EQ(middle[3], 255);
    const POINT centre = picture_centre(first);
    EXPECT_EQ(shot_at(centre.x, centre.y), std::vector<uint8_t>(middle, middle + 3));
    EXPECT_EQ(shot_at(between_pictures.x, between_pictures.y), (std::vector<uint8_t>{0xF0, 0xF0, 0xF0}));
}

// Every pixel of the main window as the stored reference has it, on this machine's fonts and on none: the
// program's texts draw with the build's own faces, the same everywhere.
TEST(SnapshotTool, TheMainWindowMatchesTheReferencePixelForPixel) {
    std::optional<rgba_image> reference =
        decode_png_independently(read_file(XIAOMIAN_REFERENCE_DIR "/main_window.png"));
    ASSERT_TRUE(reference);
    struct Case {
        const char* fonts;
        std::string environment;
    };
    for (const Case& c : {Case{"the installed fonts", ""},
                          Case{"no fonts at all", "FONTCONFIG_FILE='" XIAOMIAN_REFERENCE_DIR "/no_fonts.conf' "}}) {
        SCOPED_TRACE(c.fonts);
        std::string path = testing::TempDir() + "xiaomian_reference_" + std::to_string(getpid()) + ".png";
        ASSERT_EQ(run(c.environment + "'" + XIAOMIAN_SNAPSHOT_TOOL + "' '" + path + "'"), 0);
        std::optional<rgba_image> shot = decode_png_independently(read_file(path));
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width, reference->width);
        EXPECT_EQ(shot->height, reference->height);
        size_t differing = 0;
        for (size_t i = 0; i < std::min(shot->rgba.size(), reference->rgba.size()); i += 4)
            differing += !std::equal(&shot->rgba[i], &shot->rgba[i] + 4, &reference->rgba[i]);
        EXPECT_EQ(differing, 0u) << "pixels differ; the snapshot is kept at " << path;
        if (differing == 0) std::remove(path.c_str());
    }
}

TEST(SnapshotTool, WantsExactlyOneFile) {
    EXPECT_EQ(run(std::string("'") + XIAOMIAN_SNAPSHOT_TOOL + "' 2>/dev/null"), 1);
}

}  // namespace
