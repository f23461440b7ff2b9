// Input messages posted by the program itself, the deterministic part of input: they reach the
// window they are posted to with their parameters as given (no routing by focus, capture or hit
// test), TranslateMessage makes characters of posted keys, and the key state stays that of real
// input, which posting does not change (whether keys are down: their toggle bits carry over from the
// real input of earlier probes).
#include "tests/conformance/logging_window.h"

namespace {

void post_and_pump(HWND w, UINT message, WPARAM wparam, LPARAM lparam) {
    PostMessageA(w, message, wparam, lparam);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

void run_probe() {
    // Erasing is not what is asked here. The pointer is put away from the windows, so that showing them
    // brings no cursor messages.
    leave_out_message(WM_ERASEBKGND);
    trace("SetCursorPos=%d", SetCursorPos(500, 500));
    HWND w = make_window("W", 0, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND other = make_window("X", 0, WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
    trace("%s", focus_state().c_str());

    trace("-- keys posted to a window without the focus");
    struct Key {
        const char* what;
        UINT message;
        WPARAM key;
        LPARAM lparam;
    };
    const Key keys[] = {
        {"A down", WM_KEYDOWN, 'A', 0x001E0001},
        {"A up", WM_KEYUP, 'A', LPARAM(0xC01E0001u)},
        {"Shift down", WM_KEYDOWN, VK_SHIFT, 0x002A0001},
        {"Enter down", WM_KEYDOWN, VK_RETURN, 0x001C0001},
        {"Alt+F4 as a system key", WM_SYSKEYDOWN, VK_F4, 0x203E0001},
    };
    for (const Key& k : keys) {
        trace("post %s", k.what);
        post_and_pump(w, k.message, k.key, k.lparam);
        trace("GetKeyState(key)<0=%d GetKeyState(SHIFT)<0=%d", GetKeyState(int(k.key)) < 0, GetKeyState(VK_SHIFT) < 0);
    }
    trace("IsWindow after a posted Alt+F4 key=%d", IsWindow(w));

    trace("-- mouse messages posted");
    struct Mouse {
        const char* what;
        UINT message;
        WPARAM keys;
        POINT at;
    };
    const Mouse clicks[] = {
        {"move", WM_MOUSEMOVE, 0, {5, 6}},
        {"left down", WM_LBUTTONDOWN, MK_LBUTTON, {7, 8}},
        {"left up", WM_LBUTTONUP, 0, {7, 8}},
        {"outside the window", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, {200, 300}},
    };
    for (const Mouse& m : clicks) {
        trace("post %s", m.what);
        post_and_pump(other, m.message, m.keys, MAKELPARAM(m.at.x, m.at.y));
        trace("GetKeyState(LBUTTON)<0=%d %s", GetKeyState(VK_LBUTTON) < 0, focus_state().c_str());
    }
    DestroyWindow(other);
    DestroyWindow(w);
}
