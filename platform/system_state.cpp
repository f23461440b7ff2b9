// The single instance of the layer's state, created on first use.
#include "platform/system_state.h"

SystemState& sys() {
    static SystemState state;
    return state;
}

WindowObject* window_object(HWND hwnd) {
    auto& windows = sys().windows;
    auto it = windows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == windows.end() ? nullptr : it->second.get();
}

HWND desktop_window() { return reinterpret_cast<HWND>(uintptr_t(0x10000)); }
