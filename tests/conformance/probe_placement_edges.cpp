// Placement at its edges: system commands to a disabled window, several minimised children, children
// created maximised, SetWindowPos with an insert-after window that is no sibling, and the erasing of
// the children of a clipping parent shown and sized at once.
#include "tests/conformance/logging_window.h"

namespace {

void placement(HWND hwnd) {
    trace("%s iconic=%d visible=%d rect %s", handle_name(hwnd).c_str(), IsIconic(hwnd), IsWindowVisible(hwnd),
          rect_of(hwnd).c_str());
}

void disabled_system_commands() {
    trace("-- system commands to a disabled window");
    HWND d = make_window("D", 0, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    EnableWindow(d, FALSE);
    struct {
        const char* name;
        WPARAM command;
    } commands[] = {{"SC_MINIMIZE", SC_MINIMIZE}, {"SC_CLOSE", SC_CLOSE}, {"SC_RESTORE", SC_RESTORE}};
    for (const auto& command : commands) {
        trace("WM_SYSCOMMAND %s=%ld", command.name, long(SendMessageA(d, WM_SYSCOMMAND, command.command, 0)));
        trace("IsWindow=%d", IsWindow(d));
        if (IsWindow(d)) placement(d);
    }
    EnableWindow(d, TRUE);
    DestroyWindow(d);
}

void minimised_children(HWND p) {
    trace("-- two children minimised");
    HWND first = make_window("M1", 0, WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, p);
    HWND second = make_window("M2", 0, WS_CHILD | WS_VISIBLE, 70, 10, 50, 50, p);
    ShowWindow(first, SW_SHOWMINNOACTIVE);
    ShowWindow(second, SW_SHOWMINNOACTIVE);
    placement(first);
    placement(second);
    trace("%s", z_order(first).c_str());
    trace("-- the focus into an iconic child");
    trace("SetFocus(M1)=%s", handle_name(SetFocus(first)).c_str());
    trace("%s", focus_state().c_str());
    trace("-- the focused child minimised");
    HWND third = make_window("M3", 0, WS_CHILD | WS_VISIBLE, 130, 10, 50, 50, p);
    SetFocus(third);
    ShowWindow(third, SW_MINIMIZE);
    trace("%s", focus_state().c_str());
    placement(third);
    trace("-- a child restored, the others stay");
    ShowWindow(second, SW_RESTORE);
    placement(second);
    ShowWindow(second, SW_MINIMIZE);
    placement(second);
    DestroyWindow(third);
    DestroyWindow(second);
    DestroyWindow(first);
}

void maximised_children(HWND p) {
    trace("-- children created maximised");
    HWND plain = make_window("N", 0, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, p);
    HWND maximised = make_window("X", 0, WS_CHILD | WS_VISIBLE | WS_MAXIMIZE, 0, 0, 20, 20, p);
    HWND later = make_window("L", 0, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, p);
    trace("%s", z_order(plain).c_str());
    trace("X style maximize=%d", (GetWindowLongA(maximised, GWL_STYLE) & WS_MAXIMIZE) != 0);
    placement(maximised);
    DestroyWindow(later);
    DestroyWindow(maximised);
    DestroyWindow(plain);
}

void maximised_child(HWND p) {
    trace("-- a child maximised, minimised and restored");
    HWND m = make_window("MX", 0, WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, p);
    struct {
        const char* name;
        int command;
    } steps[] = {{"SW_SHOWMAXIMIZED", SW_SHOWMAXIMIZED},
                 {"SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE},
                 {"SW_RESTORE", SW_RESTORE},
                 {"SW_RESTORE", SW_RESTORE},
                 {"SW_SHOWMAXIMIZED", SW_SHOWMAXIMIZED},
                 {"SW_SHOWNORMAL", SW_SHOWNORMAL}};
    for (const auto& step : steps) {
        trace("ShowWindow(%s)=%d", step.name, ShowWindow(m, step.command));
        trace("MX maximize=%d", (GetWindowLongA(m, GWL_STYLE) & WS_MAXIMIZE) != 0);
        placement(m);
    }
    DestroyWindow(m);
}

void foreign_insert_after(HWND p) {
    trace("-- an insert-after window that is no sibling");
    HWND a = make_window("A", 0, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, p);
    HWND b = make_window("B", 0, WS_CHILD | WS_VISIBLE, 30, 0, 20, 20, p);
    HWND other = make_window("O", 0, WS_POPUP, 300, 300, 20, 20);
    trace("SetWindowPos=%d", SetWindowPos(a, other, 5, 6, 30, 40, SWP_NOACTIVATE));
    placement(a);
    trace("%s", z_order(a).c_str());
    trace("SetWindowPos after itself=%d", SetWindowPos(a, a, 7, 8, 31, 41, SWP_NOACTIVATE));
    placement(a);
    DestroyWindow(other);
    DestroyWindow(b);
    DestroyWindow(a);
}

void clipping_parent_shown_sized() {
    trace("-- a clipping parent shown and sized at once");
    HWND c = make_window("CP", 0, WS_POPUP | WS_CLIPCHILDREN, 0, 0, 100, 100);
    make_window("K", 0, WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, c);
    ShowWindow(c, SW_SHOWNA);
    pump_messages();
    trace("SetWindowPos=%d",
          SetWindowPos(c, nullptr, 0, 0, 150, 120, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    trace("pump");
    pump_messages();
    DestroyWindow(c);
}

}  // namespace

void run_probe() {
    leave_out_message(WM_ACTIVATEAPP);
    disabled_system_commands();
    HWND p = make_window("P", 0, WS_POPUP | WS_VISIBLE, 0, 200, 300, 200);
    SetFocus(p);
    minimised_children(p);
    maximised_children(p);
    maximised_child(p);
    foreign_insert_after(p);
    DestroyWindow(p);
    clipping_parent_shown_sized();
}
