// The desktop's scale: read from what X desktops set, and the program's pixels and positions mapped to the
// device's and back.
#include "platform/display_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Beyond eight times, a setting is more likely garbage than a screen.
constexpr int largest_dpi = 8 * program_dpi;
constexpr int scale_step = program_dpi / 4;  // 25 %

std::string_view trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A dots-per-inch value as a resource gives it: "192" or "144.0".
std::optional<int> dpi_value(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 1 && value <= 1e6)) return {};
    return int(std::lround(value));
}

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads XSETTINGS numbers in the byte order the property says it was written in.
class SettingsReader {
public:
    SettingsReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool has(size_t bytes) const { return at_ <= size_ && bytes <= size_ - at_; }
    bool skip(size_t bytes) {
        if (!has(bytes)) return false;
        at_ += bytes;
        return true;
    }
    uint32_t number(size_t bytes) {
        uint32_t value = 0;
        for (size_t i = 0; i < bytes; ++i) {
            uint32_t byte = data_[at_ + (big_endian_ ? i : bytes - 1 - i)];
            value = (value << 8) | byte;
        }
        at_ += bytes;
        return value;
    }
    std::string_view text(size_t bytes) {
        std::string_view t(reinterpret_cast<const char*>(data_ + at_), bytes);
        at_ += bytes;
        return t;
    }
    void set_big_endian(bool big) { big_endian_ = big; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
    bool big_endian_ = false;
};

size_t padded(size_t bytes) { return (bytes + 3) & ~size_t(3); }

enum SettingType : uint8_t { setting_integer = 0, setting_string = 1, setting_colour = 2 };

// One setting: its name, and its value when it is an integer. False when the bytes run out or the type is
// unknown: nothing after it can be read.
bool read_setting(SettingsReader& in, XSettingsScale& scale) {
    if (!in.has(4)) return false;
    uint32_t type = in.number(1);
    in.skip(1);
    size_t name_length = in.number(2);
    if (!in.has(padded(name_length) + 4)) return false;
    std::string_view name = in.text(name_length);
    in.skip(padded(name_length) - name_length + 4);  // the padding and the setting's serial
    if (type == setting_string) {
        if (!in.has(4)) return false;
        size_t length = in.number(4);
        return in.skip(padded(length));
    }
    if (type == setting_colour) return in.skip(8);
    if (type != setting_integer || !in.has(4)) return false;
    auto value = int32_t(in.number(4));
    if (name == "Xft/DPI" && value > 0) scale.xft_dpi_1024 = value;
    if (name == "Gdk/WindowScalingFactor" && value > 0) scale.window_scaling_factor = value;
    return true;
}

}  // namespace

std::optional<int> xft_dpi_from_resources(std::string_view resources) {
    std::optional<int> dpi;
    while (!resources.empty()) {
        size_t end = resources.find('\n');
        std::string_view line = resources.substr(0, end);
        resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
        if (auto value = dpi_value(trimmed(line.substr(colon + 1)))) dpi = value;  // the last one counts
    }
    return dpi;
}

XSettingsScale xsettings_scale(const uint8_t* data, size_t size) {
    XSettingsScale scale;
    SettingsReader in(data, size);
    if (!data || !in.has(12)) return scale;
    in.set_big_endian(data[0] != 0);  // the writer's byte order: 0 least significant byte first
    in.skip(8);                       // the order, padding and the serial
    uint32_t count = in.number(4);
    for (uint32_t i = 0; i < count && read_setting(in, scale); ++i) {}
    return scale;
}

std::optional<int> gdk_scale_from(const char* value) {
    if (!value) return {};
    int factor = 0;
    const char* end = value + std::strlen(value);
    auto [stop, error] = std::from_chars(value, end, factor);
    if (error != std::errc() || stop != end || factor < 1) return {};
    return factor;
}

int desktop_dpi(const X11ScaleSources& sources) {
    std::optional<int> factor = sources.gdk_scale ? sources.gdk_scale : sources.xsettings.window_scaling_factor;
    std::optional<int> fonts = sources.resources_dpi;
    if (sources.xsettings.xft_dpi_1024) fonts = int((*sources.xsettings.xft_dpi_1024 + 512) / 1024);
    int dpi = program_dpi;
    if (factor) dpi = std::max(dpi, int(std::min(*factor, largest_dpi / program_dpi)) * program_dpi);
    if (fonts) dpi = std::max(dpi, *fonts);
    // Windows scales in steps of a quarter; a resolution set near 96 (the screen's measured 101) is no
    // reason to filter every pixel of the window.
    dpi = (std::min(dpi, largest_dpi) + scale_step / 2) / scale_step * scale_step;
    return std::max(dpi, program_dpi);
}

DisplayScale::DisplayScale(int dpi) : dpi_(std::clamp(dpi, program_dpi, largest_dpi)) {}

int DisplayScale::to_device(int length) const {
    return int(floor_div(int64_t(length) * dpi_ * 2 + program_dpi, 2 * program_dpi));
}

POINT DisplayScale::to_device(POINT point) const { return POINT{to_device(point.x), to_device(point.y)}; }

POINT DisplayScale::to_program(POINT device) const {
    return POINT{LONG(floor_div(int64_t(device.x) * program_dpi, dpi_)),
                 LONG(floor_div(int64_t(device.y) * program_dpi, dpi_))};
}

RECT DisplayScale::device_pixels_of(const RECT& rect, SIZE device_size) const {
    // A filtered device pixel mixes the program pixels on either side of where it falls.
    if (rect.right <= rect.left || rect.bottom <= rect.top) return RECT{0, 0, 0, 0};
    int reach = whole() ? 0 : 1;
    auto low = [&](LONG v) { return LONG(floor_div(int64_t(v - reach) * dpi_, program_dpi)); };
    auto high = [&](LONG v) { return LONG(-floor_div(-int64_t(v + reach) * dpi_, program_dpi)); };
    RECT device{std::max<LONG>(0, low(rect.left)), std::max<LONG>(0, low(rect.top)),
                std::min<LONG>(device_size.cx, high(rect.right)), std::min<LONG>(device_size.cy, high(rect.bottom))};
    if (device.right < device.left) device.right = device.left;
    if (device.bottom < device.top) device.bottom = device.top;
    return device;
}

void DisplayScale::scale_pixels(const Surface& from, Surface& to, const RECT& area) const {
    if (from.width <= 0 || from.height <= 0) return;
    RECT clipped{std::max<LONG>(0, area.left), std::max<LONG>(0, area.top), std::min<LONG>(to.width, area.right),
                 std::min<LONG>(to.height, area.bottom)};
    if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return;
    if (whole())
        scale_whole(from, to, clipped);
    else
        scale_filtered(from, to, clipped);
}

void DisplayScale::scale_whole(const Surface& from, Surface& to, const RECT& area) const {
    int factor = dpi_ / program_dpi;
    for (int y = area.top; y < area.bottom; ++y) {
        const uint32_t* source = from.row(std::min(y / factor, from.height - 1));
        uint32_t* target = to.row(y);
        for (int x = area.left; x < area.right; ++x) target[x] = source[std::min(x / factor, from.width - 1)];
    }
}

namespace {

// Where a device pixel's centre falls among the program's pixels, along one axis: the program pixel before
// it, the one after, and the weight of the one after in 256ths.
struct Tap {
    int before = 0, after = 0;
    uint32_t weight = 0;
};

Tap tap_for(int device, int dpi, int length) {
    int64_t position = int64_t(2 * device + 1) * program_dpi * 256 / (2 * int64_t(dpi)) - 128;  // in 256ths
    if (position < 0) position = 0;
    Tap tap{int(position >> 8), 0, uint32_t(position & 255)};
    if (tap.before >= length - 1) return Tap{length - 1, length - 1, 0};
    tap.after = tap.before + 1;
    return tap;
}

// Both pixels' channels at once: red and blue in one word, alpha and green in another, each with room
// for its product with a weight of up to 256.
uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    uint32_t keep = 256 - weight;
    uint32_t red_blue = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    uint32_t alpha_green = ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight)) & 0xFF00FF00u;
    return red_blue | alpha_green;
}

}  // namespace

void DisplayScale::scale_filtered(const Surface& from, Surface& to, const RECT& area) const {
    std::vector<Tap> columns(size_t(area.right - area.left));
    for (int x = area.left; x < area.right; ++x) columns[size_t(x - area.left)] = tap_for(x, dpi_, from.width);
    for (int y = area.top; y < area.bottom; ++y) {
        Tap row = tap_for(y, dpi_, from.height);
        const uint32_t* upper = from.row(row.before);
        const uint32_t* lower = from.row(row.after);
        uint32_t* target = to.row(y);
        for (int x = area.left; x < area.right; ++x) {
            const Tap& column = columns[size_t(x - area.left)];
            uint32_t top = mix(upper[column.before], upper[column.after], column.weight);
            uint32_t bottom = mix(lower[column.before], lower[column.after], column.weight);
            target[x] = mix(top, bottom, row.weight);
        }
    }
}
