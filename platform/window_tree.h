// The window tree: parents, roots and whether a window shows through all its ancestors.
#pragma once
#include "platform/activation.h"
#include "platform/hit_test.h"
#include "platform/system_state.h"
#include "platform/top_level_surfaces.h"
#include "platform/update_region.h"
#include "platform/visible_region.h"
#include "platform/window_geometry.h"

WindowObject* root_window(WindowObject* w);
WindowObject* parent_window(WindowObject* w);
bool is_visible_chain(WindowObject* w);
bool is_descendant_or_self(HWND ancestor, HWND hwnd);
