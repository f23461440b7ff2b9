// The system's error icon (IDI_ERROR), drawn rather than loaded: a red disc with a white cross.
#include "platform/user/error_icon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int samples = 4;  // per axis, for the anti-aliased edges
constexpr uint32_t disc_rgb = 0xE81123u;
constexpr uint32_t cross_rgb = 0xFFFFFFu;

// Distance from p to the segment a-b.
double segment_distance(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Distance from p to the nearer diagonal of the square lo..hi: the cross's two strokes.
double cross_distance(double px, double py, double lo, double hi) {
    return std::min(segment_distance(px, py, lo, lo, hi, hi), segment_distance(px, py, lo, hi, hi, lo));
}

}  // namespace

Surface error_icon_image(int size) {
    Surface image(size, size, 0);
    const double centre = size / 2.0, radius = size / 2.0 - 0.5;
    const double arm = radius * 0.42, half_stroke = std::max(1.0, size / 22.0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int disc = 0, cross = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    double px = x + (sx + 0.5) / samples, py = y + (sy + 0.5) / samples;
                    if (std::hypot(px - centre, py - centre) > radius) continue;
                    ++disc;
                    if (cross_distance(px, py, centre - arm, centre + arm) <= half_stroke) ++cross;
                }
            if (!disc) continue;
            // Inside the disc the cross is mixed over the red; the disc's own edge gives the alpha.
            auto channel = [&](int shift) {
                unsigned red = (disc_rgb >> shift) & 0xFF, white = (cross_rgb >> shift) & 0xFF;
                return (red * unsigned(disc - cross) + white * unsigned(cross)) / unsigned(disc);
            };
            uint32_t alpha = uint32_t(disc * 255 / (samples * samples));
            image.row(y)[x] = alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    return image;
}
