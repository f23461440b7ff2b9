// Minimising and restoring: where each ShowWindow command and system command puts a window, the
// messages it sends on the way, what IsIconic, the rectangles and the style say of an iconic window
// and its children, and where the activation and the focus go.
#include "tests/conformance/logging_window.h"

namespace {

bool refuse_to_open = false;

// A window may keep itself minimised by answering WM_QUERYOPEN with FALSE.
bool query_open_hook(HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_QUERYOPEN || !refuse_to_open) return false;
    *result = FALSE;
    return true;
}

void step(const char* what) { trace("-- %s", what); }

void placement(HWND hwnd) {
    trace("%s iconic=%d visible=%d WS_MINIMIZE=%d rect %s client %s", handle_name(hwnd).c_str(), IsIconic(hwnd),
          IsWindowVisible(hwnd), (GetWindowLongA(hwnd, GWL_STYLE) & WS_MINIMIZE) != 0, rect_of(hwnd).c_str(),
          client_of(hwnd).c_str());
}

void show(HWND hwnd, int command, const char* name) {
    BOOL was_visible = ShowWindow(hwnd, command);
    trace("ShowWindow(%s, %s)=%d", handle_name(hwnd).c_str(), name, was_visible);
}

void system_command(HWND hwnd, WPARAM command) {
    LRESULT result = SendMessageA(hwnd, WM_SYSCOMMAND, command, 0);
    trace("WM_SYSCOMMAND=%ld", long(result));
}

}  // namespace

void run_probe() {
    // When the background is erased is the painting probe's question; here only placement counts.
    leave_out_message(WM_ERASEBKGND);
    set_message_hook(query_open_hook);
    HWND a = make_window("A", 0, WS_POPUP, 10, 20, 200, 100);
    HWND c = make_window("C", 0, WS_CHILD | WS_VISIBLE, 5, 6, 50, 40, a);
    HWND b = make_window("B", 0, WS_POPUP, 300, 20, 100, 100);
    ShowWindow(b, SW_SHOW);
    ShowWindow(a, SW_SHOW);
    SetFocus(a);
    trace("%s", focus_state().c_str());

    step("minimise the active window without activating another");
    show(a, SW_SHOWMINNOACTIVE, "SW_SHOWMINNOACTIVE");
    trace("%s", focus_state().c_str());
    placement(a);
    placement(c);

    step("commands that leave an iconic window as it is");
    show(a, SW_SHOWMINNOACTIVE, "SW_SHOWMINNOACTIVE");
    show(a, SW_SHOWMINIMIZED, "SW_SHOWMINIMIZED");
    show(a, SW_SHOW, "SW_SHOW");
    placement(a);

    step("focus and activation of an iconic window");
    trace("SetFocus(C)=%s", handle_name(SetFocus(c)).c_str());
    trace("SetFocus(A)=%s", handle_name(SetFocus(a)).c_str());
    trace("SetActiveWindow(A)=%s", handle_name(SetActiveWindow(a)).c_str());
    trace("%s", focus_state().c_str());

    step("an iconic window keeps its place");
    trace("SetWindowPos=%d", SetWindowPos(a, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    placement(a);

    step("restore");
    show(a, SW_RESTORE, "SW_RESTORE");
    trace("%s", focus_state().c_str());
    placement(a);
    placement(c);
    show(a, SW_RESTORE, "SW_RESTORE");

    step("minimise activating");
    show(a, SW_SHOWMINIMIZED, "SW_SHOWMINIMIZED");
    trace("%s", focus_state().c_str());
    placement(a);

    step("restore refused by WM_QUERYOPEN");
    refuse_to_open = true;
    show(a, SW_SHOWNORMAL, "SW_SHOWNORMAL");
    system_command(a, SC_RESTORE);
    refuse_to_open = false;
    trace("%s", focus_state().c_str());
    placement(a);

    step("restore by the system command");
    system_command(a, SC_RESTORE);
    trace("%s", focus_state().c_str());
    placement(a);

    step("force minimise, restore without activating");
    show(a, SW_FORCEMINIMIZE, "SW_FORCEMINIMIZE");
    trace("%s", focus_state().c_str());
    show(a, SW_SHOWNOACTIVATE, "SW_SHOWNOACTIVATE");
    trace("%s", focus_state().c_str());
    placement(a);

    step("minimise and restore an inactive window");
    SetActiveWindow(b);
    show(a, SW_MINIMIZE, "SW_MINIMIZE");
    trace("%s", focus_state().c_str());
    show(a, SW_RESTORE, "SW_RESTORE");
    trace("%s", focus_state().c_str());
    placement(a);

    step("minimise a hidden window");
    show(a, SW_HIDE, "SW_HIDE");
    show(a, SW_SHOWMINNOACTIVE, "SW_SHOWMINNOACTIVE");
    trace("%s", focus_state().c_str());
    placement(a);
    show(a, SW_SHOWNORMAL, "SW_SHOWNORMAL");
    trace("%s", focus_state().c_str());
    placement(a);

    step("minimise and restore a child");
    show(c, SW_SHOWMINNOACTIVE, "SW_SHOWMINNOACTIVE");
    placement(c);
    show(c, SW_RESTORE, "SW_RESTORE");
    trace("%s", focus_state().c_str());
    placement(c);

    step("stale and null handles");
    trace("ShowWindow=%d IsIconic=%d", ShowWindow(reinterpret_cast<HWND>(0x7654), SW_MINIMIZE),
          IsIconic(reinterpret_cast<HWND>(0x7654)));
    trace("null: ShowWindow=%d IsIconic=%d", ShowWindow(nullptr, SW_RESTORE), IsIconic(nullptr));

    // Last, since from here the two systems' activation parts: Windows documents that SW_MINIMIZE and
    // the minimise command activate the next top-level window, where Wine keeps the minimised one active.
    // The activation and focus messages of these steps are printed as one excluded line each.
    const char* next_window = "Windows activates the next top-level window on SW_MINIMIZE (documented); Wine does not";
    const std::initializer_list<UINT> activation = {WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS,
                                                    WM_KILLFOCUS};
    step("minimise the active window");
    hold_back_messages(activation);
    show(a, SW_MINIMIZE, "SW_MINIMIZE");
    trace_excluded(next_window, "activation: %s", take_held_back().c_str());
    trace_excluded(next_window, "%s", focus_state().c_str());
    placement(a);
    step("restore it and give it the focus");
    hold_back_messages(activation);
    show(a, SW_RESTORE, "SW_RESTORE");
    SetFocus(a);
    trace_excluded(next_window, "activation: %s", take_held_back().c_str());
    trace("%s", focus_state().c_str());
    step("minimise command");
    hold_back_messages(activation);
    system_command(a, SC_MINIMIZE);
    trace_excluded(next_window, "activation: %s", take_held_back().c_str());
    trace_excluded(next_window, "%s", focus_state().c_str());
    placement(a);
}
