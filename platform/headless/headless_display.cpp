// A screen in memory: the display for tests, benchmarks and snapshots.
#include "platform/headless/headless_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/gdi/region_data.h"
#include "platform/layer_start.h"
#include "platform/shell/xdg_open.h"
#include "platform/win32.h"

HeadlessDisplay& headless() {
    static HeadlessDisplay d;
    return d;
}

Display& display() { return headless(); }

void HeadlessDisplay::send(RawInput input) {
    clock_ += 10;
    input.time = clock_;
    post_raw_input(input);
}

void HeadlessDisplay::move_to(int x, int y) {
    pointer_ = POINT{x, y};
    RawInput input;
    input.kind = RawInput::Kind::pointer_move;
    input.screen = pointer_;
    send(input);
}

void HeadlessDisplay::press(int button) {
    RawInput input;
    input.kind = RawInput::Kind::button_down;
    input.screen = pointer_;
    input.button = button;
    send(input);
}

void HeadlessDisplay::release(int button) {
    RawInput input;
    input.kind = RawInput::Kind::button_up;
    input.screen = pointer_;
    input.button = button;
    send(input);
}

void HeadlessDisplay::click(int x, int y, int button) {
    move_to(x, y);
    press(button);
    release(button);
}

void HeadlessDisplay::wheel(int delta) {
    RawInput input;
    input.kind = RawInput::Kind::wheel;
    input.screen = pointer_;
    input.wheel_delta = delta;
    send(input);
}

void HeadlessDisplay::key_down(int vk) {
    RawInput input;
    input.kind = RawInput::Kind::key_down;
    input.virtual_key = vk;
    send(input);
}

void HeadlessDisplay::key_up(int vk) {
    RawInput input;
    input.kind = RawInput::Kind::key_up;
    input.virtual_key = vk;
    send(input);
}

void HeadlessDisplay::key(int vk) {
    key_down(vk);
    key_up(vk);
}

void HeadlessDisplay::leave() {
    RawInput input;
    input.kind = RawInput::Kind::pointer_leave;
    send(input);
}

void HeadlessDisplay::request_close(uint32_t surface) {
    RawInput input;
    input.kind = RawInput::Kind::close_request;
    input.surface = surface;
    send(input);
}

void HeadlessDisplay::expose(uint32_t surface, const RECT& client_rect) {
    // What a window manager does when a covering window goes away: the pixels there are lost.
    auto it = surfaces_.find(surface);
    if (it != surfaces_.end()) {
        Surface& pixels = it->second.pixels;
        RECT r = rect_intersection(client_rect, pixels.bounds());
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) pixels.row(y)[x] = 0xFFFF00FFu;
    }
    RawInput input;
    input.kind = RawInput::Kind::expose;
    input.surface = surface;
    input.rect = client_rect;
    send(input);
}

void HeadlessDisplay::minimize(uint32_t surface) {
    RawInput input;
    input.kind = RawInput::Kind::minimize;
    input.surface = surface;
    send(input);
}

void HeadlessDisplay::restore(uint32_t surface) {
    RawInput input;
    input.kind = RawInput::Kind::restore;
    input.surface = surface;
    send(input);
}

Surface HeadlessDisplay::framebuffer() const {
    Surface screen(screen_.cx, screen_.cy, 0xFF000000u);
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        const NativeSurface& s = surfaces_.at(*it);
        if (!s.visible || s.minimized) continue;
        RECT area = rect_intersection(s.client, screen.bounds());
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                int sx = x - s.client.left, sy = y - s.client.top;
                if (sx < s.pixels.width && sy < s.pixels.height) screen.row(y)[x] = s.pixels.at(sx, sy);
            }
    }
    return screen;
}

FrameExtents HeadlessDisplay::frame_extents(DWORD style, DWORD) {
    return (style & WS_CAPTION) == WS_CAPTION ? extents_ : FrameExtents{};
}

uint32_t HeadlessDisplay::create_surface(const SurfaceRequest& request) {
    uint32_t id = next_surface_++;
    NativeSurface s;
    s.request = request;
    s.client = request.client;
    s.title_utf8 = request.title_utf8;
    s.pixels =
        Surface(request.client.right - request.client.left, request.client.bottom - request.client.top, 0xFF000000u);
    surfaces_.emplace(id, std::move(s));
    stacking_.insert(stacking_.begin(), id);
    return id;
}

void HeadlessDisplay::destroy_surface(uint32_t surface) {
    surfaces_.erase(surface);
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), surface), stacking_.end());
}

void HeadlessDisplay::raise(uint32_t surface) {
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), surface), stacking_.end());
    stacking_.insert(stacking_.begin(), surface);
}

void HeadlessDisplay::show_surface(uint32_t surface, bool visible, bool activate) {
    auto it = surfaces_.find(surface);
    if (it == surfaces_.end()) return;
    it->second.visible = visible;
    if (visible) it->second.minimized = false;
    if (visible && activate) raise(surface);
}

namespace {

constexpr int lent_row_padding = 3;  // words beyond each row of a lent surface

// New lent memory for a client of this size, keeping what the old held where both reach.
void relend(HeadlessDisplay::NativeSurface& s, int width, int height) {
    std::vector<uint32_t> memory(size_t(width + lent_row_padding) * size_t(height), 0xFF000000u);
    Surface lent = Surface::borrowing(memory.data(), width, height, width + lent_row_padding);
    for (int y = 0; y < std::min(height, s.lent.height); ++y)
        std::copy_n(s.lent.row(y), std::min(width, s.lent.width), lent.row(y));
    s.lent_memory = std::move(memory);
    s.lent = std::move(lent);
}

}  // namespace

Surface* HeadlessDisplay::client_pixels(uint32_t surface) {
    auto it = surfaces_.find(surface);
    if (!lends_pixels_ || it == surfaces_.end()) return nullptr;
    NativeSurface& s = it->second;
    if (!s.lent.borrowed()) relend(s, s.client.right - s.client.left, s.client.bottom - s.client.top);
    return &s.lent;
}

void HeadlessDisplay::move_surface(uint32_t surface, const RECT& client) {
    auto it = surfaces_.find(surface);
    if (it == surfaces_.end()) return;
    it->second.client = client;
    int w = client.right - client.left, h = client.bottom - client.top;
    if (it->second.pixels.width != w || it->second.pixels.height != h) it->second.pixels = Surface(w, h, 0xFF000000u);
    if (it->second.lent.borrowed() && (it->second.lent.width != w || it->second.lent.height != h))
        relend(it->second, w, h);
}

void HeadlessDisplay::set_title(uint32_t surface, const std::string& utf8) {
    if (auto it = surfaces_.find(surface); it != surfaces_.end()) it->second.title_utf8 = utf8;
}

void HeadlessDisplay::set_icon(uint32_t surface, const Surface* image) {
    if (auto it = surfaces_.find(surface); it != surfaces_.end()) it->second.icon = image;
}

void HeadlessDisplay::minimize_surface(uint32_t surface) {
    if (auto it = surfaces_.find(surface); it != surfaces_.end()) it->second.minimized = true;
}

void HeadlessDisplay::restore_surface(uint32_t surface) {
    if (auto it = surfaces_.find(surface); it != surfaces_.end()) it->second.minimized = false;
}

void HeadlessDisplay::present(uint32_t surface, const Surface& pixels, const std::vector<RECT>& rects) {
    auto it = surfaces_.find(surface);
    if (it == surfaces_.end()) return;
    Surface& shown = it->second.pixels;
    if (shown.width != pixels.width || shown.height != pixels.height)
        shown = Surface(pixels.width, pixels.height, 0xFF000000u);
    ++presents_;
    for (const RECT& rect : rects) {
        RECT r = rect_intersection(rect, pixels.bounds());
        for (int y = r.top; y < r.bottom; ++y)
            std::copy(pixels.row(y) + r.left, pixels.row(y) + r.right, shown.row(y) + r.left);
        presented_pixels_ += size_t(r.right - r.left) * size_t(r.bottom - r.top);
    }
}

void HeadlessDisplay::wait_for_input(int timeout_ms) {
    if (timeout_ms == 0) {
        if (poll_hook_) poll_hook_();
        return;
    }
    if (!steps_.empty()) {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step();
        return;
    }
    if (idle_exhausted_) {
        idle_exhausted_();
        return;
    }
    std::fputs("headless display: the program waits for input and nothing more is scripted\n", stderr);
    std::fflush(stderr);
    std::_Exit(99);
}

bool HeadlessDisplay::open_address(const std::string& address) {
    opened_.push_back(address);
    return spawn_opens_ ? spawn_xdg_open(address) : true;
}
