// The table of every ShowWindow command on every state of the kinds of window a probe asks for.
#include "tests/conformance/show_command_table.h"

#include <cstdio>
#include <string>

#include "tests/conformance/logging_window.h"

namespace {

struct Kind {
    WindowKind kind;
    const char* name;
    DWORD style;
};
constexpr Kind kinds[] = {
    {WindowKind::desktop, "desktop", WS_CHILD},  // a child style window whose parent is the desktop
    {WindowKind::top, "top", WS_POPUP},          // a top-level window
    {WindowKind::child, "child", WS_CHILD},      // a child of the shown top-level window P, beside its sibling S
    {WindowKind::owned, "owned", WS_POPUP}       // a popup owned by the shown window O
};

enum class State { hidden, visible, focused_child, disabled, iconic, maximised };
struct StateCase {
    const char* name;
    State state;
};
constexpr StateCase states[] = {
    {"hidden", State::hidden},     {"visible", State::visible}, {"focused child", State::focused_child},
    {"disabled", State::disabled}, {"iconic", State::iconic},   {"maximised", State::maximised}};

struct Command {
    const char* name;
    int value;
};
constexpr Command commands[] = {
    {"SW_HIDE", SW_HIDE},
    {"SW_SHOWNORMAL", SW_SHOWNORMAL},
    {"SW_SHOWMINIMIZED", SW_SHOWMINIMIZED},
    {"SW_SHOWMAXIMIZED", SW_SHOWMAXIMIZED},
    {"SW_SHOWNOACTIVATE", SW_SHOWNOACTIVATE},
    {"SW_SHOW", SW_SHOW},
    {"SW_MINIMIZE", SW_MINIMIZE},
    {"SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE},
    {"SW_SHOWNA", SW_SHOWNA},
    {"SW_RESTORE", SW_RESTORE},
    {"SW_SHOWDEFAULT", SW_SHOWDEFAULT},
    {"SW_FORCEMINIMIZE", SW_FORCEMINIMIZE},
    {"SW_NORMALNA", 0xCC},
};

// B, P (with its child S) and O stay for the whole table; each case makes its own W.
struct Windows {
    HWND b = nullptr, parent = nullptr, sibling = nullptr, owner = nullptr, w = nullptr, inner = nullptr;
};

HWND make_target(const Kind& kind, const Windows& ws, DWORD visible) {
    HWND parent = kind.kind == WindowKind::child || kind.kind == WindowKind::desktop ? ws.parent
                  : kind.kind == WindowKind::owned                                   ? ws.owner
                                                                                     : nullptr;
    HWND w = make_window("W", 0, kind.style | visible, 10, 20, 120, 100, parent);
    if (kind.kind == WindowKind::desktop) SetParent(w, nullptr);
    return w;
}

// Brings W into the state. A hidden W has never been shown, since hiding a shown top-level window
// costs Wine seconds; a shown one takes the focus and then the state.
void set_up(const StateCase& state, Windows& ws) {
    if (state.state == State::hidden) {
        SetFocus(ws.b);
        return;
    }
    ShowWindow(ws.w, SW_SHOWNORMAL);
    SetFocus(ws.w);
    switch (state.state) {
    case State::focused_child: SetFocus(ws.inner); break;
    case State::disabled:
        SetFocus(ws.b);
        EnableWindow(ws.w, FALSE);
        break;
    case State::iconic: ShowWindow(ws.w, SW_SHOWMINNOACTIVE); break;
    case State::maximised: ShowWindow(ws.w, SW_SHOWMAXIMIZED); break;
    default: break;
    }
}

// Windows moves every minimised top-level window off the screen (the documented default arrangement);
// Wine puts the icon of one never shown before at the screen's bottom, one beside the other. Of those
// calls the placement messages are one excluded line, as is the rectangle.
const char* icon_place =
    "Windows hides minimised top-level windows off the screen (documented); Wine puts the icon "
    "of a window never shown at the screen's bottom";

bool is_minimize(int command) {
    return command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE ||
           command == SW_FORCEMINIMIZE;
}

void trace_result(const Windows& ws, bool icon_placed_apart) {
    HWND w = ws.w;
    char line[256];
    std::snprintf(line, sizeof line, "W visible=%d iconic=%d enabled=%d rect %s client %s", IsWindowVisible(w),
                  IsIconic(w), IsWindowEnabled(w), rect_of(w).c_str(), client_of(w).c_str());
    if (icon_placed_apart)
        trace_excluded(icon_place, "%s", line);
    else
        trace("%s", line);
    trace("top-level %s", z_order(ws.b).c_str());
    if (GetParent(w) == ws.parent) trace("children %s", z_order(w).c_str());
}

// A shown top-level W (not one with the child style) is left, disabled and nameless, for the process's end: hiding it
// would cost Wine seconds. Disabled, it takes no activation from later cases.
void put_away(const Windows& ws) {
    if (!IsWindowVisible(ws.w) || (GetWindowLongA(ws.w, GWL_STYLE) & WS_CHILD)) {
        DestroyWindow(ws.w);
        return;
    }
    EnableWindow(ws.w, FALSE);
    forget_handle(ws.inner);
    forget_handle(ws.w);
}

// Windows documents that SW_MINIMIZE activates the next top-level window, where Wine keeps the minimised
// one active: of those calls the activation and focus messages are one excluded line, as is the state.
const char* next_window = "Windows activates the next top-level window on SW_MINIMIZE (documented); Wine does not";

void run_case(const Kind& kind, const StateCase& state, const Command& command, Windows& ws) {
    set_message_tracing(false);
    ws.w = make_target(kind, ws, state.state == State::hidden ? DWORD(0) : DWORD(WS_VISIBLE));
    ws.inner = make_window("I", 0, WS_CHILD | WS_VISIBLE, 5, 5, 30, 30, ws.w);
    set_up(state, ws);
    trace("-- %s %s %s", kind.name, state.name, command.name);
    trace("before: %s", focus_state().c_str());
    set_message_tracing(true);
    bool documented_apart = command.value == SW_MINIMIZE && GetActiveWindow() == GetAncestor(ws.w, GA_ROOT);
    if (documented_apart) hold_back_messages({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS, WM_KILLFOCUS});
    bool icon_placed_apart = state.state == State::hidden && is_minimize(command.value) && kind.style == WS_POPUP;
    if (icon_placed_apart) hold_back_messages({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE});
    BOOL was_visible = ShowWindow(ws.w, command.value);
    trace("ShowWindow=%d", was_visible);
    if (icon_placed_apart) trace_excluded(icon_place, "placement: %s", take_held_back().c_str());
    if (documented_apart) {
        trace_excluded(next_window, "activation: %s", take_held_back().c_str());
        trace_excluded(next_window, "%s", focus_state().c_str());
    } else {
        trace("%s", focus_state().c_str());
    }
    set_message_tracing(false);
    trace_result(ws, icon_placed_apart);
    put_away(ws);
}

}  // namespace

void run_show_command_table(std::initializer_list<WindowKind> asked) {
    // When the background is erased and painted is the painting probes' question.
    leave_out_message(WM_ERASEBKGND);
    leave_out_message(WM_NCPAINT);
    leave_out_message(WM_PAINT);
    // Which top-level windows hear of the program's activation, and in which order, is the activation probe's.
    leave_out_message(WM_ACTIVATEAPP);
    set_message_tracing(false);
    Windows ws;
    ws.b = make_window("B", 0, WS_POPUP | WS_VISIBLE, 300, 0, 100, 100);
    ws.parent = make_window("P", 0, WS_POPUP | WS_VISIBLE, 0, 200, 260, 200);
    ws.sibling = make_window("S", 0, WS_CHILD | WS_VISIBLE, 150, 10, 60, 60, ws.parent);
    ws.owner = make_window("O", 0, WS_POPUP | WS_VISIBLE, 0, 420, 260, 200);
    for (WindowKind wanted : asked)
        for (const Kind& kind : kinds)
            if (kind.kind == wanted)
                for (const StateCase& state : states)
                    for (const Command& command : commands) run_case(kind, state, command, ws);
}
