// The setting lists of the program's unit kinds, in the order the description stores them.
#pragma once
#include <cstddef>

#include "shell/window_description.h"

// The window kind's own settings, after the eight common ones.
enum window_setting : size_t {
    window_title = common_setting_count,
    window_border_style,
    window_background_colour,
    window_background_picture,
    window_picture_mode,
    window_background_music,
    window_music_play_mode,
    window_control_box,
    window_maximize_box,
    window_minimize_box,
    window_start_position,
    window_movable,
    window_icon,
    window_enter_moves_focus,
    window_esc_closes,
    window_f1_opens_help,
    window_help_file,
    window_help_context_id,
    window_show_in_taskbar,
    window_drag_anywhere,
    window_window_shape,
    window_always_on_top,
    window_keep_title_active,
    window_window_class_name,
    window_setting_count,
};

enum label_setting : size_t {
    label_text = common_setting_count,
    label_text_effect,
    label_border_style,
    label_gradient_border_width,
    label_gradient_border_colour_1,
    label_gradient_border_colour_2,
    label_gradient_border_colour_3,
    label_font,
    label_text_colour,
    label_background_colour,
    label_background_picture,
    label_picture_mode,
    label_gradient_background_mode,
    label_gradient_background_colour_1,
    label_gradient_background_colour_2,
    label_gradient_background_colour_3,
    label_horizontal_alignment,
    label_word_wrap,
    label_vertical_alignment,
    label_data_source,
    label_data_column,
    label_setting_count,
};

enum picture_button_setting : size_t {
    picture_button_button_type = common_setting_count,
    picture_button_selected,
    picture_button_normal_picture,
    picture_button_hover_picture,
    picture_button_pressed_picture,
    picture_button_disabled_picture,
    picture_button_transparent_colour,
    picture_button_setting_count,
};

extern const setting_type window_setting_types[window_setting_count];
extern const setting_type label_setting_types[label_setting_count];
extern const setting_type picture_button_setting_types[picture_button_setting_count];

// The colour marker: the button-face colour where a default applies, no colour elsewhere.
constexpr uint32_t default_colour_marker = 0xFF000000u;
