// A window's pixels as the server reads them. A shared segment is made readable and writable by this user
// only (0600), attached read-only by the server, and removed at once, so it goes with the last of the
// two processes; nothing else can name it meanwhile. The layer composes into it in place where the
// visual stores its pixel words as they stand, else they are converted into it at each present.
#include "platform/x11/x11_framebuffer.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/kernel/out_of_memory.h"
#include "platform/x11/x11_errors.h"

bool server_shares_memory(X11Connection& connection) {
    // A server on another machine cannot see our segments, and one of its own could have the same number.
    const char* name = std::getenv("DISPLAY");
    if (!name || !(name[0] == ':' || std::strncmp(name, "unix:", 5) == 0)) return false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection.get(), &xcb_shm_id);
    if (!extension || !extension->present) return false;
    xcb_shm_query_version_reply_t* version =
        xcb_shm_query_version_reply(connection.get(), xcb_shm_query_version(connection.get()), nullptr);
    bool has = version != nullptr;
    std::free(version);
    return has;
}

X11Framebuffer::X11Framebuffer(X11Connection& connection, bool shared_memory)
    : connection_(connection), converter_(connection.format()), shared_memory_(shared_memory) {}

X11Framebuffer::~X11Framebuffer() { release(); }

void X11Framebuffer::release() {
    if (segment_) {
        xcb_shm_detach(connection_.get(), segment_);
        shmdt(memory_);
        segment_ = 0;
    }
    own_.reset();
    memory_ = nullptr;
    lent_ = Surface();
    staged_ = Surface();
}

bool X11Framebuffer::attach_segment(size_t bytes) {
    int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* mapped = shmat(id, nullptr, 0);
    bool attached = false;
    if (mapped != reinterpret_cast<void*>(-1)) {
        xcb_shm_seg_t segment = xcb_generate_id(connection_.get());
        xcb_generic_error_t* error =
            xcb_request_check(connection_.get(), xcb_shm_attach_checked(connection_.get(), segment, id, 1));
        attached = error == nullptr;
        std::free(error);
        end_if_connection_lost(connection_.get());
        if (attached) {
            segment_ = segment;
            memory_ = static_cast<uint8_t*>(mapped);
        } else {
            shmdt(mapped);
        }
    }
    shmctl(id, IPC_RMID, nullptr);
    return attached;
}

bool X11Framebuffer::resize(int width, int height) {
    release();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    // Rows padded to 32 bits, as the server lays out an image of this width.
    bytes_per_row_ = (size_t(width_) * size_t(connection_.format().bits_per_pixel / 8) + 3) & ~size_t(3);
    size_t bytes = bytes_per_row_ * size_t(height_);
    if (!(shared_memory_ && attach_segment(bytes))) {
        // Without the segment, from now on for this window too.
        shared_memory_ = false;
        own_.reset(new (std::nothrow) uint8_t[bytes]);
        if (!own_) return false;
        memory_ = own_.get();
    }
    if (connection_.format().is_xrgb())
        lent_ = Surface::borrowing(reinterpret_cast<uint32_t*>(memory_), width_, height_, width_);
    return true;
}

void X11Framebuffer::put(xcb_window_t window, xcb_gcontext_t gc, const Surface& pixels,
                         const std::vector<RECT>& rects) {
    if (!memory_) return;
    bool in_place = pixels.borrowed() && lent_.width && pixels.row(0) == lent_.row(0);
    if (!in_place)
        for (const RECT& r : rects) store(pixels, r);
    send(window, gc, rects);
}

// Scaled straight into the memory where it holds the layer's words; else into words of the device's size
// first, converted from there.
void X11Framebuffer::put_scaled(xcb_window_t window, xcb_gcontext_t gc, const DisplayScale& scale,
                                const Surface& pixels, const std::vector<RECT>& rects) {
    if (!memory_) return;
    bool direct = lent_.width != 0;
    if (!direct && (staged_.width != width_ || staged_.height != height_)) {
        bool made = or_on_no_memory(false, [&] {
            staged_ = Surface(width_, height_);
            return true;
        });
        if (!made) return;
    }
    Surface& device = direct ? lent_ : staged_;
    for (const RECT& r : rects) {
        scale.scale_pixels(pixels, device, r);
        if (!direct) store(device, r);
    }
    send(window, gc, rects);
}

void X11Framebuffer::store(const Surface& pixels, const RECT& r) {
    converter_.convert(
        pixels, r,
        memory_ + size_t(r.top) * bytes_per_row_ + size_t(r.left) * size_t(connection_.format().bits_per_pixel / 8),
        bytes_per_row_);
}

void X11Framebuffer::send(xcb_window_t window, xcb_gcontext_t gc, const std::vector<RECT>& rects) {
    for (const RECT& r : rects) {
        if (segment_)
            xcb_shm_put_image(connection_.get(), window, gc, uint16_t(width_), uint16_t(height_), int16_t(r.left),
                              int16_t(r.top), uint16_t(r.right - r.left), uint16_t(r.bottom - r.top), int16_t(r.left),
                              int16_t(r.top), uint8_t(connection_.format().depth), XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                              segment_, 0);
        else
            put_rows(window, gc, r);
    }
    // The layer may draw into the segment as soon as this returns: the server must have read it first.
    if (segment_)
        std::free(xcb_get_input_focus_reply(connection_.get(), xcb_get_input_focus(connection_.get()), nullptr));
    connection_.flush();
}

// PutImage takes whole rows of the rectangle, as many at a time as one request may carry.
void X11Framebuffer::put_rows(xcb_window_t window, xcb_gcontext_t gc, const RECT& r) {
    size_t pixel_bytes = size_t(connection_.format().bits_per_pixel / 8);
    size_t row_bytes = size_t(r.right - r.left) * pixel_bytes;
    size_t padded = (row_bytes + 3) & ~size_t(3);
    size_t room = size_t(xcb_get_maximum_request_length(connection_.get())) * 4 - 64;
    int rows_at_once = int(std::max<size_t>(1, room / padded));
    std::vector<uint8_t> band;
    for (int top = r.top; top < r.bottom; top += rows_at_once) {
        int rows = std::min(rows_at_once, int(r.bottom - top));
        band.assign(padded * size_t(rows), 0);
        for (int y = 0; y < rows; ++y)
            std::memcpy(band.data() + padded * size_t(y),
                        memory_ + size_t(top + y) * bytes_per_row_ + size_t(r.left) * pixel_bytes, row_bytes);
        xcb_put_image(connection_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, uint16_t(r.right - r.left),
                      uint16_t(rows), int16_t(r.left), int16_t(top), 0, uint8_t(connection_.format().depth),
                      uint32_t(band.size()), band.data());
    }
}
