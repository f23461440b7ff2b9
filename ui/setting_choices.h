// The values of the choice settings the program acts on. Values not named here are taken as the
// setting's plain case (no border, no effect, left or top).
#pragma once
#include <cstdint>

// The window's border_style: which frame the window gets and whether its edges can be dragged.
enum frame_border_style : int32_t {
    frame_border_none = 0,
    frame_border_resizable = 1,
    frame_border_fixed = 2,
    frame_border_resizable_tool_window = 3,
    frame_border_fixed_tool_window = 4,
    frame_border_resizable_client_edge = 5,
    frame_border_fixed_client_edge = 6,
};

// The window's start_position.
enum frame_start_position : int32_t {
    start_where_placed = 0,
    start_centred = 1,
    start_minimized = 2,
    start_maximized = 3,  // only for a window with a resizable border
};

// The label's border_style: the window edge it gets.
enum label_border_style : int32_t {
    label_border_none = 0,
    label_border_sunken = 1,         // WS_EX_CLIENTEDGE
    label_border_double = 2,         // WS_EX_DLGMODALFRAME
    label_border_thin_sunken = 3,    // WS_EX_STATICEDGE
    label_border_sunken_double = 4,  // WS_EX_CLIENTEDGE and WS_EX_DLGMODALFRAME
    label_border_single_line = 5,    // WS_BORDER
    label_border_gradient = 6,       // a frame the label would paint itself; not drawn
};

// The label's text_effect: a copy of the text drawn beside it.
enum label_text_effect : int32_t {
    text_effect_none = 0,
    text_effect_raised = 1,
    text_effect_sunken = 2,
    text_effect_shadowed = 3,
};

// The label's horizontal_alignment and vertical_alignment.
enum label_horizontal_alignment : int32_t { align_left = 0, align_centre = 1, align_right = 2 };
enum label_vertical_alignment : int32_t { align_top = 0, align_middle = 1, align_bottom = 2 };

// The picture button's button_type.
enum picture_button_type : int32_t { button_push = 0, button_toggle = 1 };
