// The layer suites' test window class, message pump and fixture.
#include "tests/support/layer_window_test.h"

namespace {

constexpr const char* class_name = "LayerTestWindow";
LayerWindowTest* running = nullptr;

}  // namespace

void LayerWindowTest::SetUp() {
    WNDCLASSA wc{};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), class_name, &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = class_proc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // No erasing, so what a test paints is all that shows.
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        wc.lpszClassName = class_name;
        RegisterClassA(&wc);
    }
    running = this;
}

void LayerWindowTest::TearDown() {
    for (HWND w : created_)
        if (IsWindow(w)) DestroyWindow(w);
    pump();
    running = nullptr;
}

HWND LayerWindowTest::make(DWORD style, int x, int y, int width, int height, HWND parent, const char* title) {
    HWND hwnd = CreateWindowExA(0, class_name, title, style, x, y, width, height, parent, nullptr, nullptr, nullptr);
    created_.push_back(hwnd);
    return hwnd;
}

void LayerWindowTest::pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

LRESULT LayerWindowTest::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

LRESULT CALLBACK LayerWindowTest::class_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    // Windows outliving their test (none should) get the default treatment.
    if (!running) return DefWindowProcA(hwnd, message, wparam, lparam);
    return running->window_proc(hwnd, message, wparam, lparam);
}
