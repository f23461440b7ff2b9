// The main window's styles and placement, computed from its settings.
#pragma once
#include "platform/win32.h"
#include "ui/setting_choices.h"

struct frame_style_settings {
    DWORD base_style = 0;
    bool has_title = false;
    bool control_box = false;
    int32_t border_style = frame_border_none;
    bool maximize_box = false;
    bool minimize_box = false;
    int32_t start_position = start_where_placed;
    bool has_owner = false;
    bool show_in_taskbar = true;
};

struct frame_styles {
    DWORD style = 0;
    DWORD ex_style = 0;
    bool use_hidden_owner = false;  // no owner given and no taskbar button wanted
};

frame_styles compute_frame_styles(const frame_style_settings& settings);
// The style bits the caption is made of, which caption_bits sets and the frame puts right after creation.
constexpr DWORD caption_mask = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The caption bits alone (WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX) the settings ask for.
DWORD caption_bits(const frame_style_settings& settings);
// Centred on the whole primary screen, dividing toward zero, never clamped.
POINT centred_position(SIZE screen, int width, int height);
