// The single instance of the layer's state, created on first use.
#include "platform/system_state.h"

SystemState& sys() {
    static SystemState state;
    return state;
}

WindowObject* window_object(HWND hwnd) { return sys().windows.find(reinterpret_cast<uintptr_t>(hwnd)); }

// Of no kind of the handle table's, so no look-up ever finds it, and above the small values calls take
// in a handle's place.
HWND desktop_window() { return reinterpret_cast<HWND>(uintptr_t(0x10000)); }
