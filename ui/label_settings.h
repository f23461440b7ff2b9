// The label's settings that it uses: defaults first, then whatever the unit's description gives. The
// others (the gradient frame and background, the background picture, the data link) are not drawn.
#pragma once
#include <cstdint>
#include <string>

#include "shell/window_description.h"
#include "ui/setting_choices.h"

struct label_settings {
    std::string text = "\xB1\xEA\xC7\xA9";  // "标签" in GBK
    int32_t text_effect = text_effect_none;
    int32_t border_style = label_border_none;
    std::string font;  // a LOGFONTA record, or empty
    uint32_t text_colour = 0;
    uint32_t background_colour = 0xFF000000u;  // the button-face marker
    int32_t horizontal_alignment = align_left;
    bool word_wrap = false;
    int32_t vertical_alignment = align_middle;
};

label_settings read_label_settings(const unit_description& unit);
