// A Wayland window's pixels in shared memory of our own, attached to SDL's surface: SDL has a window surface
// under Wayland only through a renderer (OpenGL on Mesa's software renderer where there is no GPU: some
// 60 ms and 90 MB at start), where a plain shm buffer costs nothing of the kind.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct wl_buffer;
struct wl_display;
struct wl_surface;

class WaylandBuffer {
public:
    WaylandBuffer() = default;
    WaylandBuffer(const WaylandBuffer&) = delete;
    WaylandBuffer& operator=(const WaylandBuffer&) = delete;
    ~WaylandBuffer() { release(); }

    // A buffer of the window's size in device pixels (SDL_GetWindowSizeInPixels); false where the window is
    // not a Wayland one or the compositor has no shm.
    bool make_for(SDL_Window* window);
    uint32_t* pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int words_per_row() const { return width_; }
    // Device pixels per pixel of the window's size, each way: the output's scale.
    int scale() const { return scale_; }
    // Shows what the buffer holds; only the rectangles (device pixels) changed since it was last shown.
    void show(const std::vector<SDL_Rect>& changed);
    // Shows it again whole, as after SDL showed the window anew: it detaches the buffer when hiding it.
    void show_again();

private:
    void release();

    wl_display* display_ = nullptr;
    wl_surface* surface_ = nullptr;
    wl_buffer* buffer_ = nullptr;
    uint32_t* pixels_ = nullptr;
    size_t bytes_ = 0;
    int width_ = 0, height_ = 0, scale_ = 1;
    bool shown_ = false;
};
