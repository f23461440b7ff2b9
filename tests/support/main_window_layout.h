// The main window as the compiled-in description lays it out, in its client coordinates: the places
// the tests point at and the identifiers they bind to.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/win32.h"

inline constexpr uint32_t main_window_id = 0x52010001;
inline constexpr uint32_t window_unit = 0x06010000;
inline constexpr uint32_t banner_unit = 0x16010011;

// The outer size; the headless screen draws no frame, so it is the client area's too.
inline constexpr SIZE main_window_size{861, 572};

// The banner across the top.
inline constexpr int banner_width = 856, banner_height = 96;
inline constexpr POINT on_banner{400, 48};

// The eight dish pictures, 200 x 200 each: the top-left corners, first row then second, left to right.
inline constexpr int picture_side = 200;
inline constexpr POINT picture_places[8] = {{8, 111}, {220, 111}, {432, 111}, {646, 111},
                                            {8, 325}, {220, 325}, {432, 325}, {646, 325}};
constexpr POINT picture_centre(POINT place) { return POINT{place.x + picture_side / 2, place.y + picture_side / 2}; }
inline constexpr std::array<POINT, 8> picture_centres = [] {
    std::array<POINT, 8> centres{};
    for (size_t i = 0; i < centres.size(); ++i) centres[i] = picture_centre(picture_places[i]);
    return centres;
}();

// Client area that no control covers: the gap between the first two columns, and left of the first row.
inline constexpr POINT between_pictures{214, 211};
inline constexpr POINT left_of_pictures{4, 100};
