// One paint of the banner on the headless screen, as the program does it: the font made and deleted, the
// background filled, the text drawn, the result presented. The first paint, which realises the font, is
// reported apart.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/loaded_main_window.h"
#include "platform/user/top_level_surfaces.h"

namespace {

constexpr uint32_t banner_unit = 0x16010011;

HWND loaded_banner() {
    for (const loaded_unit& u : loaded_main_window())
        if (u.unit->id == banner_unit) return u.hwnd;
    return nullptr;
}

void paint(HWND banner) {
    RedrawWindow(banner, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    present_surfaces();
}

void BM_BannerPaint(benchmark::State& state) {
    HWND banner = loaded_banner();
    if (!banner) {
        state.SkipWithError("the banner did not load");
        return;
    }
    static const double first_ms = [&] {
        auto start = std::chrono::steady_clock::now();
        paint(banner);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }();
    for (auto _ : state) paint(banner);
    state.counters["first_paint_ms"] = first_ms;
}
BENCHMARK(BM_BannerPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
