// The window tree: parents, roots and whether a window shows through all its ancestors.
#pragma once
#include "platform/system_state.h"

WindowObject* root_window(WindowObject* w);
WindowObject* parent_window(WindowObject* w);
bool is_visible_chain(WindowObject* w);
bool is_descendant_or_self(HWND ancestor, HWND hwnd);
