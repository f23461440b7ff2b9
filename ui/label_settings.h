// The label's settings: defaults first, then whatever the unit's description gives.
#pragma once
#include <cstdint>
#include <string>

#include "shell/window_description.h"

struct label_settings {
    std::string text = "\xB1\xEA\xC7\xA9";  // "标签" in GBK
    int32_t text_effect = 0;
    int32_t border_style = 0;
    int32_t gradient_border_width = 8;
    uint32_t gradient_border_colours[3] = {0x808080, 0xFFFFFF, 0x808080};
    std::string font;  // a LOGFONTA record, or empty
    uint32_t text_colour = 0;
    uint32_t background_colour = 0xFF000000u;  // the button-face marker
    std::string background_picture;
    int32_t picture_mode = 1;
    int32_t gradient_background_mode = 0;
    uint32_t gradient_background_colours[3] = {0x808080, 0xFFFFFF, 0x808080};
    int32_t horizontal_alignment = 0;
    bool word_wrap = false;
    int32_t vertical_alignment = 1;
    std::string data_source;
    std::string data_column;
};

label_settings read_label_settings(const unit_description& unit);
