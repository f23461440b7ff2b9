// The single instance of the layer's state, created on first use.
#include "platform/system_state.h"

#include "platform/controls/system_classes.h"

// The state starts with the system's window classes, which the controls register with the window manager.
SystemState& sys() {
    static SystemState state;
    if (!state.started) {
        state.started = true;  // set first: registering a class uses the state
        register_system_classes();
    }
    return state;
}

WindowObject* window_object(HWND hwnd) { return sys().windows.find(reinterpret_cast<uintptr_t>(hwnd)); }

// Of no kind of the handle table's, so no look-up ever finds it, and above the small values calls take
// in a handle's place.
HWND desktop_window() { return reinterpret_cast<HWND>(uintptr_t(0x10000)); }
