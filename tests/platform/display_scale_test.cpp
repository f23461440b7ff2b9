// The desktop's scale: read from X desktops' settings, and pixels and positions mapped between the program
// and the device.
#include "platform/display_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(XftDpiFromResources, ReadsTheLastXftDpiLineAndNothingElse) {
    struct Case {
        const char* resources;
        std::optional<int> dpi;
    };
    const Case cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xcursor.size:\t24\nXft.dpi:\t144\nXft.antialias:\t1\n", 144},
        {"Xft.dpi: 120", 120},        // no newline at the end
        {"  Xft.dpi :\t96.4\n", 96},  // spaces around the name, a fraction rounded
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},
        {"Xft.dpi:\t192\r\n", 192},
        {"", std::nullopt},
        {"Xcursor.size:\t24\n", std::nullopt},
        {"Xft.dpix:\t192\n", std::nullopt},
        {"*Xft.dpi:\t192\n", std::nullopt},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t-192\n", std::nullopt},
        {"Xft.dpi:\t192 dots\n", std::nullopt},
        {"Xft.dpi\t192\n", std::nullopt},  // no colon
    };
    for (const Case& c : cases) EXPECT_EQ(xft_dpi_from_resources(c.resources), c.dpi) << c.resources;
}

// XSETTINGS bytes as a settings manager writes them, in either byte order.
class XSettingsWriter {
public:
    explicit XSettingsWriter(bool big_endian) : big_(big_endian) {}
    XSettingsWriter& integer(const std::string& name, int32_t value) {
        header(0, name);
        number(uint32_t(value), 4);
        return *this;
    }
    XSettingsWriter& string(const std::string& name, const std::string& value) {
        header(1, name);
        number(uint32_t(value.size()), 4);
        text(value);
        return *this;
    }
    XSettingsWriter& colour(const std::string& name) {
        header(2, name);
        for (int i = 0; i < 4; ++i) number(0xFFFF, 2);
        return *this;
    }
    // The byte order, padding, a serial and the count, then the settings.
    std::vector<uint8_t> bytes() const {
        XSettingsWriter head(big_);
        head.bytes_ = {uint8_t(big_ ? 1 : 0), 0, 0, 0};
        head.number(7, 4);
        head.number(count_, 4);
        head.bytes_.insert(head.bytes_.end(), bytes_.begin(), bytes_.end());
        return head.bytes_;
    }

private:
    void header(uint8_t type, const std::string& name) {
        ++count_;
        bytes_.push_back(type);
        bytes_.push_back(0);
        number(uint32_t(name.size()), 2);
        text(name);
        number(1, 4);  // last-change serial
    }
    void number(uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            int shift = big_ ? 8 * (size - 1 - i) : 8 * i;
            bytes_.push_back(uint8_t(value >> shift));
        }
    }
    void text(const std::string& value) {
        bytes_.insert(bytes_.end(), value.begin(), value.end());
        while (bytes_.size() % 4) bytes_.push_back(0);
    }

    bool big_;
    uint32_t count_ = 0;
    std::vector<uint8_t> bytes_;
};

TEST(XSettingsScale, FindsBothSettingsAmongOthersInEitherByteOrder) {
    for (bool big_endian : {false, true}) {
        std::vector<uint8_t> bytes = XSettingsWriter(big_endian)
                                         .string("Net/ThemeName", "Adwaita")
                                         .integer("Xft/DPI", 147456)
                                         .colour("Gtk/Colour")
                                         .integer("Gdk/WindowScalingFactor", 2)
                                         .integer("Xft/Antialias", 1)
                                         .bytes();
        XSettingsScale scale = xsettings_scale(bytes.data(), bytes.size());
        EXPECT_EQ(scale.xft_dpi_1024, 147456) << big_endian;
        EXPECT_EQ(scale.window_scaling_factor, 2) << big_endian;
    }
}

TEST(XSettingsScale, MissingOrMalformedSettingsStayEmpty) {
    std::vector<uint8_t> none = XSettingsWriter(false).string("Net/ThemeName", "Adwaita").bytes();
    XSettingsScale scale = xsettings_scale(none.data(), none.size());
    EXPECT_FALSE(scale.xft_dpi_1024);
    EXPECT_FALSE(scale.window_scaling_factor);

    // Cut anywhere inside the DPI setting, nothing of it is read, and nothing reads beyond the bytes.
    std::vector<uint8_t> full = XSettingsWriter(false).integer("Gdk/WindowScalingFactor", 3).bytes();
    for (size_t size = 0; size < full.size(); ++size) {
        std::vector<uint8_t> cut(full.begin(), full.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(xsettings_scale(cut.data(), cut.size()).window_scaling_factor) << size;
    }
    EXPECT_FALSE(xsettings_scale(nullptr, 0).xft_dpi_1024);

    // A string that claims more bytes than there are ends the reading; a setting before it still counts.
    std::vector<uint8_t> lying = XSettingsWriter(false).integer("Xft/DPI", 98304).string("Net/ThemeName", "A").bytes();
    lying[lying.size() - 8] = 0xFF;  // the string's length
    EXPECT_EQ(xsettings_scale(lying.data(), lying.size()).xft_dpi_1024, 98304);

    std::vector<uint8_t> negative = XSettingsWriter(true).integer("Gdk/WindowScalingFactor", -2).bytes();
    EXPECT_FALSE(xsettings_scale(negative.data(), negative.size()).window_scaling_factor);
}

TEST(GdkScale, IsAWholeFactorOfAtLeastOne) {
    EXPECT_EQ(gdk_scale_from("2"), 2);
    EXPECT_EQ(gdk_scale_from("1"), 1);
    for (const char* bad : {"", "0", "-1", "1.5", "2x", " 2"}) EXPECT_FALSE(gdk_scale_from(bad)) << bad;
    EXPECT_FALSE(gdk_scale_from(nullptr));
}

TEST(DesktopDpi, TakesTheLargerOfTheWindowFactorAndTheFontResolution) {
    struct Case {
        const char* name;
        X11ScaleSources sources;
        int dpi;
    };
    const Case cases[] = {
        {"nothing set", {}, 96},
        {"resources at 200 %", {std::nullopt, {}, 192}, 192},
        {"resources at 150 %", {std::nullopt, {}, 144}, 144},
        {"resources below 96", {std::nullopt, {}, 72}, 96},
        {"xsettings dpi before resources", {std::nullopt, {144 * 1024, std::nullopt}, 192}, 144},
        {"xsettings factor", {std::nullopt, {std::nullopt, 2}, std::nullopt}, 192},
        {"factor with smaller text", {std::nullopt, {150 * 1024, 2}, std::nullopt}, 192},
        {"GDK_SCALE before the xsettings factor", {3, {std::nullopt, 2}, std::nullopt}, 288},
        {"GDK_SCALE 1 with a larger resolution", {1, {}, 144}, 144},
        {"near 96", {std::nullopt, {}, 101}, 96},
        {"to the nearest quarter, up", {std::nullopt, {}, 110}, 120},
        {"to the nearest quarter, down", {std::nullopt, {}, 150}, 144},
        {"175 %", {std::nullopt, {168 * 1024 + 100, std::nullopt}, std::nullopt}, 168},
        {"beyond eight times", {std::nullopt, {}, 2000}, 768},
        {"huge GDK_SCALE", {1000000000, {}, std::nullopt}, 768},
    };
    for (const Case& c : cases) EXPECT_EQ(desktop_dpi(c.sources), c.dpi) << c.name;
}

TEST(DisplayScale, MapsTheProgramsLengthsAndPointsToTheDevicesAndBack) {
    struct Case {
        int dpi;
        SIZE window;       // the program's 861x572 on the device
        POINT device;      // a device pixel...
        POINT in_program;  // ...and the program pixel it falls in
    };
    const Case cases[] = {
        {96, {861, 572}, {320, 211}, {320, 211}},
        {192, {1722, 1144}, {641, 423}, {320, 211}},
        {144, {1292, 858}, {480, 316}, {320, 210}},
        {120, {1076, 715}, {-1, -5}, {-1, -4}},  // left of and above the window
        {288, {2583, 1716}, {2, 3}, {0, 1}},
    };
    for (const Case& c : cases) {
        DisplayScale scale(c.dpi);
        EXPECT_EQ(scale.to_device(861), c.window.cx) << c.dpi;
        EXPECT_EQ(scale.to_device(572), c.window.cy) << c.dpi;
        POINT p = scale.to_program(c.device);
        EXPECT_EQ(p.x, c.in_program.x) << c.dpi;
        EXPECT_EQ(p.y, c.in_program.y) << c.dpi;
        // The window's last device pixel falls in its last program pixel.
        POINT last = scale.to_program(POINT{c.window.cx - 1, c.window.cy - 1});
        EXPECT_EQ(last.x, 860) << c.dpi;
        EXPECT_EQ(last.y, 571) << c.dpi;
    }
    EXPECT_TRUE(DisplayScale().identity());
    EXPECT_EQ(DisplayScale(50).dpi(), 96);
}

TEST(DisplayScale, ChangedDevicePixelsCoverWhatTheChangeReaches) {
    struct Case {
        int dpi;
        RECT changed;
        RECT device;
    };
    const SIZE device_size{1292, 858};
    const Case cases[] = {
        {192, {10, 20, 30, 40}, {20, 40, 60, 80}},
        {192, {0, 0, 861, 572}, {0, 0, 1292, 858}},  // clipped to the device surface
        {144, {10, 20, 30, 40}, {13, 28, 47, 62}},   // filtered: a program pixel more on each side
        {144, {0, 0, 1, 1}, {0, 0, 3, 3}},
        {144, {5, 5, 5, 5}, {0, 0, 0, 0}},  // nothing changed
    };
    for (const Case& c : cases) {
        RECT d = DisplayScale(c.dpi).device_pixels_of(c.changed, device_size);
        EXPECT_EQ(d.left, c.device.left) << c.dpi;
        EXPECT_EQ(d.top, c.device.top) << c.dpi;
        EXPECT_EQ(d.right, c.device.right) << c.dpi;
        EXPECT_EQ(d.bottom, c.device.bottom) << c.dpi;
    }
}

// A 4x2 picture: a black and white checker on the left half, red on the right.
Surface small_picture() {
    Surface s(4, 2);
    const uint32_t pixels[] = {0xFF000000, 0xFFFFFFFF, 0xFFFF0000, 0xFFFF0000,
                               0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFFFF0000};
    std::copy(std::begin(pixels), std::end(pixels), s.pixels.begin());
    return s;
}

TEST(DisplayScale, WholeFactorsShowEachProgramPixelAsASquareOfItself) {
    Surface from = small_picture();
    for (int factor : {2, 3}) {
        Surface to(4 * factor, 2 * factor, 0x12345678);
        DisplayScale(96 * factor).scale_pixels(from, to, to.bounds());
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x)
                ASSERT_EQ(to.at(x, y), from.at(x / factor, y / factor)) << factor << " " << x << "," << y;
    }
}

TEST(DisplayScale, OnlyTheGivenAreaIsFilled) {
    Surface from = small_picture();
    for (int dpi : {192, 144}) {
        Surface to(8, 4, 0x12345678);
        DisplayScale(dpi).scale_pixels(from, to, RECT{2, 1, 5, 3});
        for (int y = 0; y < to.height; ++y)
            for (int x = 0; x < to.width; ++x) {
                bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
                EXPECT_EQ(to.at(x, y) == 0x12345678u, !inside) << dpi << " " << x << "," << y;
            }
    }
}

TEST(DisplayScale, FractionalFactorsFilterBetweenNeighboursAndKeepFlatAreasExact) {
    // 0 and 255 side by side, at 150 %: the device pixels between them are grey, rising from left to right.
    Surface edge(4, 1);
    const uint32_t pixels[] = {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF};
    std::copy(std::begin(pixels), std::end(pixels), edge.pixels.begin());
    Surface to(6, 1);
    DisplayScale(144).scale_pixels(edge, to, to.bounds());
    EXPECT_EQ(to.at(0, 0), 0xFF000000u);
    EXPECT_EQ(to.at(5, 0), 0xFFFFFFFFu);
    int greys = 0;
    for (int x = 1; x < 6; ++x) {
        uint32_t p = to.at(x, 0), before = to.at(x - 1, 0);
        EXPECT_GE(p & 0xFF, before & 0xFF) << x;
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF) << x;  // grey: the channels stay together
        EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF) << x;
        greys += (p & 0xFF) != 0 && (p & 0xFF) != 0xFF;
    }
    EXPECT_GE(greys, 1);

    // The red half stays exactly red wherever only red is near.
    Surface from = small_picture();
    Surface wide(10, 5);
    DisplayScale(240).scale_pixels(from, wide, wide.bounds());
    for (int y = 0; y < 5; ++y) EXPECT_EQ(wide.at(9, y), 0xFFFF0000u) << y;
}

}  // namespace
