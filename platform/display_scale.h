// The desktop's scale for a program that declares no DPI awareness: it keeps seeing 96 DPI, and what it
// draws is shown larger, input mapped back. Read from what desktops set; independent of any backend.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/surface.h"
#include "platform/types.h"

constexpr int program_dpi = 96;

// What XSETTINGS (the _XSETTINGS_SETTINGS property of the selection owner) says of the scale.
struct XSettingsScale {
    std::optional<int> xft_dpi_1024;           // Xft/DPI, in 1024ths of a dot per inch
    std::optional<int> window_scaling_factor;  // Gdk/WindowScalingFactor
};

// Xft.dpi from the resource database's text (the root's RESOURCE_MANAGER property), rounded.
std::optional<int> xft_dpi_from_resources(std::string_view resources);
// The two scale settings from the property's bytes; what is missing or malformed stays empty.
XSettingsScale xsettings_scale(const uint8_t* data, size_t size);
// GDK_SCALE's value: a whole factor of at least 1.
std::optional<int> gdk_scale_from(const char* value);

// Where an X desktop says how large windows are; each may be missing.
struct X11ScaleSources {
    std::optional<int> gdk_scale;      // the GDK_SCALE environment variable
    XSettingsScale xsettings;          // from the XSETTINGS manager
    std::optional<int> resources_dpi;  // Xft.dpi of RESOURCE_MANAGER
};
// The desktop's dots per inch: the larger of its whole window factor (GDK_SCALE, else the XSETTINGS
// factor) and its font resolution (XSETTINGS Xft/DPI, else Xft.dpi), to the nearest 25 % as Windows
// scales, never below 96.
int desktop_dpi(const X11ScaleSources& sources);

// The program's pixels at `dpi` dots per inch: device pixels are dpi / 96 of the program's each way.
class DisplayScale {
public:
    explicit DisplayScale(int dpi = program_dpi);
    int dpi() const { return dpi_; }
    bool identity() const { return dpi_ == program_dpi; }
    // Whole factors are shown pixel for pixel; other factors are filtered.
    bool whole() const { return dpi_ % program_dpi == 0; }

    // A length or a coordinate of the program's as the device's, rounded: 861 at 150 % is 1292.
    int to_device(int length) const;
    POINT to_device(POINT point) const;
    // The device pixel's position as the program's, the program pixel it falls in.
    POINT to_program(POINT device) const;
    // The device pixels whose colour depends on the program's pixels in `rect`, within a device surface of
    // `device_size`.
    RECT device_pixels_of(const RECT& rect, SIZE device_size) const;

    // Fills `area` (device coordinates) of `to` from the program's pixels `from`: each device pixel the
    // program pixel it covers for whole factors, bilinear between the nearest four otherwise.
    void scale_pixels(const Surface& from, Surface& to, const RECT& area) const;

private:
    void scale_whole(const Surface& from, Surface& to, const RECT& area) const;
    void scale_filtered(const Surface& from, Surface& to, const RECT& area) const;

    int dpi_;
};
