// The single instance of the layer's state, created on first use.
#include "platform/system_state.h"

SystemState& sys() {
    static SystemState state;
    return state;
}

WindowObject* window_object(HWND hwnd) {
    return sys().windows.find(reinterpret_cast<uintptr_t>(hwnd));
}
