// Laying text out for drawing: prefix characters, line breaks, word wrapping and measuring.
#include "platform/text/text_layout.h"

namespace {

// Characters written without spaces between words, so a line may break before or after any of them.
bool breaks_anywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool break_before(const std::u32string& s, size_t i) {
    if (s[i] == U' ') return false;
    return s[i - 1] == U' ' || breaks_anywhere(s[i]) || breaks_anywhere(s[i - 1]);
}

size_t without_trailing_spaces(const std::u32string& s, size_t begin, size_t end) {
    while (end > begin && s[end - 1] == U' ') --end;
    return end;
}

// Pen positions before each character of [begin, end], relative to begin.
std::vector<int> pen_positions(RealisedFont& font, const std::u32string& s, size_t begin, size_t end) {
    std::vector<int> x(end - begin + 1, 0);
    int pen = 0;
    char32_t previous = 0;
    for (size_t i = begin; i < end; ++i) {
        x[i - begin] = pen;
        if (is_control_character(s[i])) continue;
        if (previous) pen += font.kerning(previous, s[i]);
        x[i - begin] = pen;
        pen += font.glyph(s[i]).advance;
        previous = s[i];
    }
    x[end - begin] = pen;
    return x;
}

void wrap(RealisedFont& font, const std::u32string& s, size_t begin, size_t end, int max_width,
          std::vector<TextLine>& lines) {
    std::vector<int> x = pen_positions(font, s, begin, end);
    auto width = [&](size_t a, size_t b) { return x[b - begin] - x[a - begin]; };
    size_t start = begin;
    for (;;) {
        // The furthest break that fits; the first one even when it does not, so every line holds something.
        size_t chosen = end;
        bool found = false;
        for (size_t k = start + 1; k <= end; ++k) {
            if (k < end && !break_before(s, k)) continue;
            bool fits = width(start, without_trailing_spaces(s, start, k)) <= max_width;
            if (found && !fits) break;
            chosen = k;
            found = true;
            if (!fits) break;
        }
        size_t line_end = without_trailing_spaces(s, start, chosen);
        lines.push_back(TextLine{start, line_end, 0});
        if (chosen >= end) return;
        start = chosen;
    }
}

}  // namespace

bool is_control_character(char32_t c) { return c < 0x20 || c == 0x7F; }

PreparedText prepare_text(const std::u32string& all, bool prefixes) {
    PreparedText text;
    if (!prefixes) {
        text.chars = all;
        return text;
    }
    text.chars.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] != U'&') {
            text.chars += all[i];
            continue;
        }
        if (++i >= all.size()) break;
        if (all[i] != U'&') text.underlined.push_back(text.chars.size());
        text.chars += all[i];
    }
    return text;
}

int measure(RealisedFont& font, const std::u32string& chars, size_t begin, size_t end) {
    return pen_positions(font, chars, begin, end).back();
}

std::vector<TextLine> lay_out_lines(RealisedFont& font, const std::u32string& chars, bool single_line, bool word_break,
                                    int max_width) {
    std::vector<TextLine> lines;
    if (single_line) {
        lines.push_back(TextLine{0, chars.size(), 0});
    } else {
        auto is_break = [&](size_t i) { return chars[i] == U'\r' || chars[i] == U'\n'; };
        size_t start = 0;
        for (size_t i = 0;; ++i) {
            bool at_end = i == chars.size();
            if (!at_end && !is_break(i)) continue;
            if (word_break && i > start)
                wrap(font, chars, start, i, max_width, lines);
            else
                lines.push_back(TextLine{start, i, 0});
            if (at_end) break;
            // CR LF and LF CR are one break; a break at the very end starts no line of its own.
            if (i + 1 < chars.size() && is_break(i + 1) && chars[i + 1] != chars[i]) ++i;
            start = i + 1;
            if (start == chars.size()) break;
        }
    }
    for (TextLine& line : lines) line.width = measure(font, chars, line.begin, line.end);
    return lines;
}
