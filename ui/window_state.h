// How every unit kind keeps the state of each of its windows: the creator makes it and hands it over
// through CreateWindowExA's lpCreateParams, the window procedure takes it at WM_NCCREATE and keeps it in
// GWLP_USERDATA, and deletes it at WM_NCDESTROY. The frame, whose class keeps the default procedure so
// that a class of its name registered before is reused, attaches the same state by subclassing. Until the window has
// taken it, the creator's unique_ptr still owns it, so a window that is never made leaves nothing behind, and one that
// fails after WM_NCCREATE is freed once, by its WM_NCDESTROY.
#pragma once
#include <memory>

#include "platform/win32.h"

// State: a kind's own state, with an `HWND hwnd` member that the window fills in. Proc: the window
// procedure of the kind's class, by which its windows are told from every other window.
template <class State, WNDPROC Proc>
struct window_state {
    // What CreateWindowExA's lpCreateParams carries.
    static LPVOID hand_over(std::unique_ptr<State>& state) { return &state; }

    // The state of one of the kind's windows; null for any other window, and before WM_NCCREATE.
    static State* of(HWND hwnd) {
        if (GetWindowLongPtrA(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(Proc)) return nullptr;
        return reinterpret_cast<State*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }

    // At WM_NCCREATE: the window takes the state its creator handed over.
    static void take(HWND hwnd, LPARAM create_struct) {
        auto* handed =
            static_cast<std::unique_ptr<State>*>(reinterpret_cast<CREATESTRUCTA*>(create_struct)->lpCreateParams);
        attach(hwnd, std::move(*handed));
    }

    // A window made in a class whose procedure is not Proc: the state is attached and the window
    // subclassed right after creation, so later messages reach Proc with the state in place.
    static void subclass(HWND hwnd, std::unique_ptr<State> state) {
        attach(hwnd, std::move(state));
        WNDPROC proc = Proc;  // the compiler checks the calling convention here, not at the cast
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
    }

    static void attach(HWND hwnd, std::unique_ptr<State> state) {
        state->hwnd = hwnd;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
    }

    // At WM_NCDESTROY: the state leaves the window and is deleted.
    static void free(HWND hwnd) {
        std::unique_ptr<State> state(of(hwnd));
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    }
};
