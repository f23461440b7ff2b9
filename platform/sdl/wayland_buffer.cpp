// A Wayland window's pixels in a shm buffer of our own on SDL's surface. The compositor's shm global is bound
// on an event queue of ours, so SDL's own dispatching never sees our objects' events; the buffer's releases
// are dispatched there at each show. One buffer per window: the compositor copies it at its next repaint.
#include "platform/sdl/wayland_buffer.h"

#include <SDL_syswm.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

struct Shm {
    wl_event_queue* queue = nullptr;
    wl_shm* shm = nullptr;
};

void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/) {
    auto* found = static_cast<Shm*>(data);
    if (!found->shm && std::strcmp(interface, wl_shm_interface.name) == 0)
        found->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

void on_global_remove(void*, wl_registry*, uint32_t) {}

// The compositor's shm, asked once per process on the display SDL connected to.
Shm& shm_of(wl_display* display) {
    static Shm shm;
    static bool asked = false;
    if (asked) return shm;
    asked = true;
    shm.queue = wl_display_create_queue(display);
    if (!shm.queue) return shm;
    auto* ours = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (!ours) return shm;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ours), shm.queue);
    wl_registry* registry = wl_display_get_registry(ours);
    wl_proxy_wrapper_destroy(ours);
    static const wl_registry_listener listener{on_global, on_global_remove};
    wl_registry_add_listener(registry, &listener, &shm);
    wl_display_roundtrip_queue(display, shm.queue);
    wl_registry_destroy(registry);
    return shm;
}

}  // namespace

bool WaylandBuffer::make_for(SDL_Window* window) {
    release();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    display_ = info.info.wl.display;
    surface_ = info.info.wl.surface;
    Shm& shm = shm_of(display_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &width_, &height_);
    if (!shm.shm || w <= 0 || width_ <= 0 || height_ <= 0) return false;
    scale_ = std::max(1, width_ / w);
    bytes_ = size_t(width_) * size_t(height_) * 4;
    int fd = memfd_create("xiaomian-window", MFD_CLOEXEC);
    if (fd < 0) return false;
    void* memory = ftruncate(fd, off_t(bytes_)) == 0 ? mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                                                     : MAP_FAILED;
    if (memory != MAP_FAILED) {
        pixels_ = static_cast<uint32_t*>(memory);
        wl_shm_pool* pool = wl_shm_create_pool(shm.shm, fd, int32_t(bytes_));
        buffer_ = wl_shm_pool_create_buffer(pool, 0, width_, height_, width_ * 4, WL_SHM_FORMAT_XRGB8888);
        wl_shm_pool_destroy(pool);
    }
    close(fd);
    if (!buffer_) release();
    return buffer_ != nullptr;
}

void WaylandBuffer::show(const std::vector<SDL_Rect>& changed) {
    if (!buffer_) return;
    wl_surface_attach(surface_, buffer_, 0, 0);
    // wl_surface version 4 takes damage in the buffer's pixels; before it, in the surface's units.
    bool in_buffer = wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface_)) >= 4;
    if (!in_buffer) wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
    for (const SDL_Rect& r : changed)
        if (in_buffer) wl_surface_damage_buffer(surface_, r.x, r.y, r.w, r.h);
    wl_surface_commit(surface_);
    wl_display_flush(display_);
    wl_display_dispatch_queue_pending(display_, shm_of(display_).queue);  // the buffer's releases
    shown_ = true;
}

void WaylandBuffer::show_again() {
    if (shown_) show({SDL_Rect{0, 0, width_, height_}});
}

void WaylandBuffer::release() {
    if (buffer_) wl_buffer_destroy(buffer_);
    if (pixels_) munmap(pixels_, bytes_);
    buffer_ = nullptr;
    pixels_ = nullptr;
    shown_ = false;
}
