// The table of every ShowWindow command on every state (hidden, shown, with the focus in a child,
// disabled, iconic, maximised) of the kinds of window asked for: each case on a window of its own,
// recording the messages the call sends, what it returns, the window's state and place, the focus, the
// activation and the z-order after it.
#pragma once
#include <initializer_list>

enum class WindowKind {
    desktop,  // a child-style window whose parent is the desktop
    top,      // a top-level popup
    child,    // a child beside a sibling
    owned,    // a popup owned by another
};

// Wine arranges the icons of the desktop's children in slots along the screen's bottom, which the
// top-level windows never shown take later: a probe asks for the desktop's children first.
void run_show_command_table(std::initializer_list<WindowKind> kinds);
