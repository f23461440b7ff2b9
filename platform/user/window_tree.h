// The window tree: parents, roots and whether a window shows through all its ancestors.
#pragma once
#include "platform/system_state.h"

WindowObject* root_window(WindowObject* w);
WindowObject* parent_window(WindowObject* w);
// A shown top-level window that is iconic: of it only its frame, the icon, shows.
bool shows_only_frame(const WindowObject* w);
bool is_visible_chain(WindowObject* w);
bool is_descendant_or_self(HWND ancestor, HWND hwnd);
// The window's siblings (its parent's children, or the top-level windows), topmost first.
std::vector<HWND>& siblings_of(WindowObject* w);
void unlink(WindowObject* w);
// Places w directly below `after`, or at the top or bottom.
void link_after(WindowObject* w, HWND after);
// Whether w is owned by `owner`, directly or through its owners.
bool is_owned_by(WindowObject* w, HWND owner);
// Where a top-level window raised to the top goes: below the windows it owns, which stay above it.
HWND below_owned(WindowObject* w, HWND after);
