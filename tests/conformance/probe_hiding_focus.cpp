// Hiding, disabling, destroying and raising a window while it or a window near it has the focus, the
// activation and the capture: a table of operations on each situation, recording the messages, where
// the focus, the activation and the capture go, and the z-order.
#include <string>

#include "tests/conformance/logging_window.h"

namespace {

// T is a shown top-level window with the child C (and C's sibling D); Q is a popup owned by T; B is
// another top-level window, shown throughout.
struct Windows {
    HWND b = nullptr, t = nullptr, c = nullptr, d = nullptr, q = nullptr;
};

enum class Target { t, c, q };
struct Situation {
    const char* name;
    Target focused;  // the window given the focus (and so the activation)
    Target target;   // the window the operation is on
};
constexpr Situation situations[] = {
    {"top-level focused itself", Target::t, Target::t},    {"child focused itself", Target::c, Target::c},
    {"parent of the focused child", Target::c, Target::t}, {"owned popup focused", Target::q, Target::q},
    {"owner of the focused popup", Target::q, Target::t},
};

enum class Operation { show_hide, pos_hide, disable, disable_again, destroy, raise, activate };
struct OperationCase {
    const char* name;
    Operation operation;
};
constexpr OperationCase operations[] = {
    {"ShowWindow(SW_HIDE)", Operation::show_hide}, {"SetWindowPos(SWP_HIDEWINDOW)", Operation::pos_hide},
    {"EnableWindow(FALSE)", Operation::disable},   {"EnableWindow(FALSE) when disabled", Operation::disable_again},
    {"DestroyWindow", Operation::destroy},         {"SetWindowPos(HWND_TOP)", Operation::raise},
    {"SetActiveWindow", Operation::activate},
};

HWND window_of(const Windows& ws, Target target) {
    return target == Target::t ? ws.t : target == Target::c ? ws.c : ws.q;
}

// Hiding or destroying a shown top-level window costs Wine seconds (it waits for a window manager):
// those are asked of the owned popup and of children only where the table would otherwise grow slow.
bool compared(const Situation& situation, const OperationCase& operation) {
    return operation.operation != Operation::destroy || situation.target != Target::t;
}

bool operating = false;  // the hook traces only during the operation, as the logging does

bool capture_at_destroy_hook(HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT*) {
    if (operating && message == WM_NCDESTROY)
        trace("%s at WM_NCDESTROY: capture=%s", handle_name(hwnd).c_str(), handle_name(GetCapture()).c_str());
    return false;
}

void operate(HWND hwnd, Operation operation) {
    switch (operation) {
    case Operation::show_hide: trace("ShowWindow=%d", ShowWindow(hwnd, SW_HIDE)); break;
    case Operation::pos_hide:
        trace("SetWindowPos=%d",
              SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
        break;
    case Operation::disable:
    case Operation::disable_again: trace("EnableWindow=%d", EnableWindow(hwnd, FALSE)); break;
    case Operation::destroy: trace("DestroyWindow=%d", DestroyWindow(hwnd)); break;
    case Operation::raise:
        trace("SetWindowPos=%d", SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
        break;
    case Operation::activate: trace("SetActiveWindow=%s", handle_name(SetActiveWindow(hwnd)).c_str()); break;
    }
}

void make_windows(Windows& ws) {
    ws.t = make_window("T", 0, WS_POPUP | WS_VISIBLE, 0, 200, 260, 200);
    ws.c = make_window("C", 0, WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, ws.t);
    ws.d = make_window("D", 0, WS_CHILD | WS_VISIBLE, 120, 10, 100, 100, ws.t);
    ws.q = make_window("Q", 0, WS_POPUP | WS_VISIBLE, 300, 200, 100, 100, ws.t);
}

// The top-level windows are put away disabled and nameless for the process's end: hiding or
// destroying them would cost Wine seconds, and disabled they take no activation from later cases.
void put_away(const Windows& ws) {
    for (HWND hwnd : {ws.q, ws.t, ws.c, ws.d}) {
        if (!IsWindow(hwnd)) continue;
        if (!GetParent(hwnd) || GetParent(hwnd) != ws.t) EnableWindow(hwnd, FALSE);
        forget_handle(hwnd);
    }
}

void run_case(const Situation& situation, const OperationCase& operation, const Windows& base) {
    if (!compared(situation, operation)) return;
    set_message_tracing(false);
    Windows ws = base;
    make_windows(ws);
    HWND target = window_of(ws, situation.target);
    SetFocus(window_of(ws, situation.focused));
    SetCapture(target);
    if (operation.operation == Operation::disable_again) EnableWindow(target, FALSE);
    trace("-- %s: %s", situation.name, operation.name);
    trace("before: %s %s", focus_state().c_str(), z_order(ws.b).c_str());
    set_message_tracing(true);
    operating = true;
    operate(target, operation.operation);
    operating = false;
    set_message_tracing(false);
    trace("after: %s %s", focus_state().c_str(), z_order(ws.b).c_str());
    ReleaseCapture();
    put_away(ws);
}

}  // namespace

void run_probe() {
    // Which top-level windows hear of the program's activation, and in which order, is the activation probe's;
    // painting is the painting probes'.
    for (UINT message : {WM_ACTIVATEAPP, WM_ERASEBKGND, WM_NCPAINT, WM_PAINT}) leave_out_message(message);
    set_message_hook(capture_at_destroy_hook);
    Windows base;
    set_message_tracing(false);
    base.b = make_window("B", 0, WS_POPUP | WS_VISIBLE, 300, 0, 100, 100);
    for (const Situation& situation : situations)
        for (const OperationCase& operation : operations) run_case(situation, operation, base);
}
