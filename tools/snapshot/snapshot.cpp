// xiaomian-snapshot FILE.png: runs the program on the headless screen, writes what its main window's
// client area shows as a PNG once the program first waits for input, then closes the window.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/headless/headless_display.h"
#include "shell/shell.h"
#include "ui/program.h"

namespace {

const char* output_path = nullptr;

// The program's main window: the visible surface with a caption.
const HeadlessDisplay::NativeSurface* main_surface(uint32_t* id) {
    for (const auto& [surface_id, surface] : headless().surfaces()) {
        if (surface.visible && surface.request.has_caption) {
            *id = surface_id;
            return &surface;
        }
    }
    return nullptr;
}

bool write_png(const Surface& pixels, const char* path) {
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(pixels.width) * size_t(pixels.height) * 3);
    for (uint32_t p : pixels.pixels) {
        rgb.push_back(uint8_t(p >> 16));
        rgb.push_back(uint8_t(p >> 8));
        rgb.push_back(uint8_t(p));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels.width);
    image.height = png_uint_32(pixels.height);
    image.format = PNG_FORMAT_RGB;
    bool ok = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

void snapshot_and_close() {
    uint32_t id = 0;
    const HeadlessDisplay::NativeSurface* surface = main_surface(&id);
    if (!surface) {
        std::fputs("xiaomian-snapshot: the program shows no main window\n", stderr);
        std::fflush(stderr);
        std::_Exit(2);
    }
    if (!write_png(surface->pixels, output_path)) {
        std::fprintf(stderr, "xiaomian-snapshot: cannot write %s\n", output_path);
        std::fflush(stderr);
        std::_Exit(3);
    }
    headless().request_close(id);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: xiaomian-snapshot FILE.png\n", stderr);
        return 1;
    }
    output_path = argv[1];
    headless().add_step(snapshot_and_close);
    run_program(xiaomian_program());
}
