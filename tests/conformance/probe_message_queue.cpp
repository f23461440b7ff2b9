// The message queue: the order of posted, quit and paint messages, peeking without removing, sending
// (nested too) and dispatching, translating keys, and the calls with NULL or stale arguments.
#include "tests/conformance/logging_window.h"

namespace {

HWND a_window, b_window;

// A's WM_USER 1 sends B a WM_USER 2 from inside its procedure.
bool nested_send_hook(HWND hwnd, UINT message, WPARAM wparam, LPARAM, LRESULT* result) {
    if (message != WM_USER || hwnd != a_window || wparam != 1) return false;
    LRESULT inner = SendMessageA(b_window, WM_USER, 2, 0);
    trace("inner send gave %ld", long(inner));
    *result = 11;
    return true;
}

void take_all() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        trace("took %s %04x %u %ld", handle_name(msg.hwnd).c_str(), msg.message, unsigned(msg.wParam),
              long(msg.lParam));
        if (msg.message == WM_QUIT) break;
        DispatchMessageA(&msg);
    }
}

// Calls with a window that is gone and with no record to fill.
void stale_and_null(HWND a_window) {
    MSG msg{};
    trace("-- stale and null");
    HWND stale = make_window("Stale", 0, WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(stale);
    trace("PostMessageA(stale)=%d SendMessageA(stale)=%ld", PostMessageA(stale, WM_USER, 0, 0),
          long(SendMessageA(stale, WM_USER, 0, 0)));
    MSG to_stale{stale, WM_USER, 0, 0, 0, {0, 0}};
    trace("DispatchMessageA(stale)=%ld", long(DispatchMessageA(&to_stale)));
    // With two messages waiting, so that no call has reason to wait: what each call without a record
    // answers, and which message is first in the queue after it.
    struct NullCall {
        const char* name;
        BOOL (*call)();
    };
    const NullCall null_calls[] = {
        {"PeekMessageA(null, PM_NOREMOVE)", [] { return PeekMessageA(nullptr, nullptr, 0, 0, PM_NOREMOVE); }},
        {"PeekMessageA(null, PM_REMOVE)", [] { return PeekMessageA(nullptr, nullptr, 0, 0, PM_REMOVE); }},
        {"GetMessageA(null)", [] { return GetMessageA(nullptr, nullptr, 0, 0); }},
    };
    for (const NullCall& c : null_calls) {
        PostMessageA(a_window, WM_USER, 12, 0);
        PostMessageA(a_window, WM_USER, 13, 0);
        BOOL answer = c.call();
        BOOL waiting = PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        trace("%s=%d then first waiting=%d wparam=%u", c.name, answer, waiting, waiting ? unsigned(msg.wParam) : 0u);
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    }
}

}  // namespace

void run_probe() {
    set_message_hook(nested_send_hook);
    a_window = make_window("A", 0, WS_POPUP, 0, 0, 10, 10);
    b_window = make_window("B", 0, WS_POPUP, 0, 0, 10, 10);

    trace("-- order");
    PostQuitMessage(5);
    trace("post A=%d", PostMessageA(a_window, WM_USER, 3, 4));
    trace("post thread=%d", PostMessageA(nullptr, WM_USER, 5, 6));
    MSG msg{};
    trace("peek without removing=%d %04x", PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE), msg.message);
    take_all();
    trace("after quit: peek=%d", PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    trace("-- GetMessageA");
    PostMessageA(b_window, WM_USER, 7, 8);
    PostQuitMessage(9);
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    trace("GetMessageA=%d %s %04x", got, handle_name(msg.hwnd).c_str(), msg.message);
    DispatchMessageA(&msg);
    got = GetMessageA(&msg, nullptr, 0, 0);
    trace("GetMessageA=%d %04x %u", got, msg.message, unsigned(msg.wParam));

    trace("-- send and dispatch");
    trace("SendMessageA(A)=%ld", long(SendMessageA(a_window, WM_USER, 1, 0)));
    MSG to_a{a_window, WM_USER, 1, 0, 0, {0, 0}};
    trace("DispatchMessageA(A)=%ld", long(DispatchMessageA(&to_a)));
    trace("CallWindowProcA=%ld", long(CallWindowProcA(logging_proc, a_window, WM_USER, 1, 0)));
    trace("CallWindowProcA to the default procedure=%ld",
          long(CallWindowProcA(DefWindowProcA, a_window, WM_GETTEXTLENGTH, 0, 0)));

    trace("-- translate");
    MSG key{a_window, WM_KEYDOWN, 'A', 0x001E0001, 0, {0, 0}};
    trace("TranslateMessage(keydown A)=%d", TranslateMessage(&key));
    MSG key_up{a_window, WM_KEYUP, 'A', LPARAM(0xC01E0001), 0, {0, 0}};
    trace("TranslateMessage(keyup)=%d", TranslateMessage(&key_up));
    MSG other{a_window, WM_USER, 0, 0, 0, {0, 0}};
    trace("TranslateMessage(other)=%d", TranslateMessage(&other));
    take_all();

    stale_and_null(a_window);
    DestroyWindow(a_window);
    DestroyWindow(b_window);
}
