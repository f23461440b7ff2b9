// One picture-button state change with its repaint, on the headless screen: the pointer entering the
// first dish (normal to hover) or leaving it (hover to normal), by WM_MOUSEMOVE as the layer delivers
// it. The button repaints within the message; the screen is then updated as after any message.
#include <benchmark/benchmark.h>

#include "bench/loaded_main_window.h"
#include "platform/user/top_level_surfaces.h"
#include "ui/picture_button.h"

namespace {

HWND first_picture_button() {
    for (const loaded_unit& u : loaded_main_window())
        if (picture_button_visual_state(u.hwnd) >= 0) return u.hwnd;
    return nullptr;
}

// Client coordinates: the middle of the 200x200 picture, and a point left of and above it.
const LPARAM inside = MAKELPARAM(100, 100);
const LPARAM outside = MAKELPARAM(-20, -20);

void PictureButtonStateChange(benchmark::State& state) {
    HWND button = first_picture_button();
    if (!button) {
        state.SkipWithError("no picture button loaded");
        return;
    }
    present_surfaces();
    bool entering = true;
    for (auto _ : state) {
        SendMessageA(button, WM_MOUSEMOVE, 0, entering ? inside : outside);
        present_surfaces();
        if (picture_button_visual_state(button) != (entering ? picture_button_hover : picture_button_normal)) {
            state.SkipWithError("the button's look did not change");
            return;
        }
        entering = !entering;
    }
}
BENCHMARK(PictureButtonStateChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
