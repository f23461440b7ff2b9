// Helpers over the window tree shared by the layer's window, paint, input and focus code.
#pragma once
#include "platform/region_data.h"
#include "platform/system_state.h"

WindowObject* root_window(WindowObject* w);
WindowObject* parent_window(WindowObject* w);
bool is_visible_chain(WindowObject* w);
bool is_descendant_or_self(HWND ancestor, HWND hwnd);
POINT client_origin_in_root(WindowObject* w);   // root client coordinates
POINT client_origin_on_screen(WindowObject* w);
RECT window_rect_in_root(WindowObject* w);
// The part of w's client area that shows on its native surface, in w's client coordinates.
RegionData visible_region(WindowObject* w, bool clip_children);
// Adds to the update region; region null means the whole client area.
void invalidate_window(WindowObject* w, const RegionData* client_region, bool erase, UINT flags);
// Invalidates what lies under an area of a parent's client area (or of the screen, parent null).
void expose_area(WindowObject* parent, const RECT& rect);
WindowObject* window_needing_paint();
void present_surfaces();
void recompute_client_rect(WindowObject* w);
void set_active_window(HWND hwnd);
void activate_next_top_level(HWND leaving);
// The deepest window shown at a point given in the coordinates of the windows listed (topmost first).
HWND window_at(const std::vector<HWND>& z_order, POINT p);
WindowObject* window_for_surface(uint32_t surface);
