// The setting lists of the program's unit kinds, in the order the description stores them.
#include "ui/setting_lists.h"

using t = setting_type;

#define COMMON_SETTINGS t::integer, t::integer, t::integer, t::integer, t::text, t::boolean, t::boolean, t::cursor

const setting_type window_setting_types[window_setting_count] = {
    COMMON_SETTINGS,
    t::text,     // title
    t::choice,   // border_style
    t::colour,   // background_colour
    t::picture,  // background_picture
    t::choice,   // picture_mode
    t::sound,    // background_music
    t::choice,   // music_play_mode
    t::boolean,  // control_box
    t::boolean,  // maximize_box
    t::boolean,  // minimize_box
    t::choice,   // start_position
    t::boolean,  // movable
    t::icon,     // icon
    t::boolean,  // enter_moves_focus
    t::boolean,  // esc_closes
    t::boolean,  // f1_opens_help
    t::text,     // help_file
    t::integer,  // help_context_id
    t::boolean,  // show_in_taskbar
    t::boolean,  // drag_anywhere
    t::choice,   // window_shape
    t::boolean,  // always_on_top
    t::boolean,  // keep_title_active
    t::text,     // window_class_name
};

const setting_type label_setting_types[label_setting_count] = {
    COMMON_SETTINGS,
    t::text,                                // text
    t::choice,                              // text_effect
    t::choice,                              // border_style
    t::integer,                             // gradient_border_width
    t::colour,       t::colour, t::colour,  // gradient_border_colour_1..3
    t::font,                                // font
    t::colour,                              // text_colour
    t::colour,                              // background_colour
    t::picture,                             // background_picture
    t::choice,                              // picture_mode
    t::choice,                              // gradient_background_mode
    t::colour,       t::colour, t::colour,  // gradient_background_colour_1..3
    t::choice,                              // horizontal_alignment
    t::boolean,                             // word_wrap
    t::choice,                              // vertical_alignment
    t::text,                                // data_source
    t::text,                                // data_column
};

const setting_type picture_button_setting_types[picture_button_setting_count] = {
    COMMON_SETTINGS,
    t::choice,                                            // button_type
    t::boolean,                                           // selected
    t::picture,      t::picture, t::picture, t::picture,  // normal, hover, pressed, disabled
    t::colour,                                            // transparent_colour
};
