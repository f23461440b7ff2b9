// Laying text out for drawing: prefix characters, line breaks, word wrapping and measuring.
#pragma once
#include <string>
#include <vector>

#include "platform/text/font_realise.h"

struct PreparedText {
    std::u32string chars;            // the characters shown
    std::vector<size_t> underlined;  // those a prefix marks, ascending
};

// Text as shown: with prefixes, "&x" shows x underlined, "&&" one "&", and a final "&" nothing.
PreparedText prepare_text(const std::u32string& all, bool prefixes);

struct TextLine {
    size_t begin = 0, end = 0;  // into the prepared characters
    int width = 0;
};

// Control characters take no room and are not drawn.
bool is_control_character(char32_t c);

// Pixels from the pen's start to its end.
int measure(RealisedFont& font, const std::u32string& chars, size_t begin, size_t end);

// One line, or lines broken at CR, LF, CR LF or LF CR (a final break adds no line) and, with word_break,
// wrapped to max_width at spaces and around CJK characters; a word wider than the line stays whole.
std::vector<TextLine> lay_out_lines(RealisedFont& font, const std::u32string& chars, bool single_line, bool word_break,
                                    int max_width);
