// The label's settings that it uses: defaults first, then whatever the unit's description gives.
#include "ui/label_settings.h"

#include "ui/setting_lists.h"

label_settings read_label_settings(const unit_description& unit) {
    label_settings s;
    const auto& given = unit.settings;
    auto has = [&](size_t index) { return index < given.size(); };
    auto colour = [&](size_t index, uint32_t& out) {
        if (has(index)) out = uint32_t(given[index].number);
    };
    auto number = [&](size_t index, int32_t& out) {
        if (has(index)) out = given[index].number;
    };
    auto bytes = [&](size_t index, std::string& out) {
        if (has(index)) out = given[index].bytes;
    };
    bytes(label_text, s.text);
    number(label_text_effect, s.text_effect);
    number(label_border_style, s.border_style);
    bytes(label_font, s.font);
    colour(label_text_colour, s.text_colour);
    colour(label_background_colour, s.background_colour);
    number(label_horizontal_alignment, s.horizontal_alignment);
    if (has(label_word_wrap)) s.word_wrap = given[label_word_wrap].number != 0;
    number(label_vertical_alignment, s.vertical_alignment);
    return s;
}
