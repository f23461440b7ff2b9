// What the picture buttons cost: making the eight dish pictures into pixels (against libpng alone),
// the whole bitmap step, cutting a shape out of a picture, and one full repaint of the main window.
#include <benchmark/benchmark.h>
#include <png.h>

#include "bench/loaded_main_window.h"
#include "platform/user/top_level_surfaces.h"
#include "shell/description_reader.h"
#include "ui/picture_button.h"
#include "ui/picture_decoder.h"
#include "ui/picture_shape.h"
#include "ui/setting_lists.h"

namespace {

// The eight dish pictures as the program carries them.
const std::vector<std::string>& dish_pictures() {
    static const std::vector<std::string> pictures = [] {
        std::vector<std::string> out;
        const program_definition& program = xiaomian_program();
        auto d = read_window_description(program.description, program.unit_kinds, program.handlers);
        for (const unit_description& u : d->windows.front().units)
            if (u.kind == &picture_button_kind) out.emplace_back(u.bytes(picture_button_normal_picture));
        return out;
    }();
    return pictures;
}

const COLORREF button_face = 0xF0F0F0;

void DecodeAndBlendEight(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& bytes : dish_pictures()) {
            std::optional<decoded_picture> picture = decode_png(bytes);
            blend_onto(*picture, button_face);
            benchmark::DoNotOptimize(picture->bgra.data());
        }
    state.SetItemsProcessed(state.iterations() * int64_t(dish_pictures().size()));
}
BENCHMARK(DecodeAndBlendEight)->Unit(benchmark::kMillisecond);

void BareLibpngEight(benchmark::State& state) {
    std::vector<uint8_t> buffer;
    for (auto _ : state)
        for (const std::string& bytes : dish_pictures()) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
            image.format = PNG_FORMAT_BGRA;
            buffer.resize(PNG_IMAGE_SIZE(image));
            png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr);
            png_image_free(&image);
            benchmark::DoNotOptimize(buffer.data());
        }
    state.SetItemsProcessed(state.iterations() * int64_t(dish_pictures().size()));
}
BENCHMARK(BareLibpngEight)->Unit(benchmark::kMillisecond);

// What creating the buttons costs for their pictures: decoding, blending and the device bitmap.
void PictureBitmapsEight(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& bytes : dish_pictures()) {
            HBITMAP bitmap = picture_bitmap(bytes, button_face);
            benchmark::DoNotOptimize(bitmap);
            DeleteObject(bitmap);
        }
    state.SetItemsProcessed(state.iterations() * int64_t(dish_pictures().size()));
}
BENCHMARK(PictureBitmapsEight)->Unit(benchmark::kMillisecond);

// A dish with the button face cut away: the rounded corners leave many short runs near the top and bottom.
void ShapeFromOnePicture(benchmark::State& state) {
    HBITMAP bitmap = picture_bitmap(dish_pictures().front(), button_face);
    for (auto _ : state) {
        HRGN shape = region_without_colour(bitmap, button_face);
        benchmark::DoNotOptimize(shape);
        DeleteObject(shape);
    }
    DeleteObject(bitmap);
}
BENCHMARK(ShapeFromOnePicture)->Unit(benchmark::kMillisecond);

// The worst shape a 200x200 picture can give: every other pixel cut away, 100 runs in every row.
void ShapeFromCheckerboard(benchmark::State& state) {
    std::vector<uint32_t> pixels(200 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) pixels[size_t(y * 200 + x)] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 200, -200, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (auto _ : state) {
        HRGN shape = region_without_colour(bitmap, RGB(0, 0, 0));
        benchmark::DoNotOptimize(shape);
        DeleteObject(shape);
    }
    DeleteObject(bitmap);
}
BENCHMARK(ShapeFromCheckerboard)->Unit(benchmark::kMillisecond);

// Every window of the program painted again (frame, banner, eight buttons) and shown on the screen.
void FullRepaint(benchmark::State& state) {
    const HWND frame = loaded_main_window().front().hwnd;
    for (auto _ : state) {
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        present_surfaces();
    }
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
