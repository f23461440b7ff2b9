// Realising a logical font for drawing: fontconfig chooses the faces, FreeType renders the glyphs.
// Realised fonts and their glyphs are kept for the run, keyed by the parts of the record that change
// them, so a font made and deleted at every paint costs a table look-up after the first.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

// A rendered glyph: grey coverage, placed relative to the pen on the baseline.
struct Glyph {
    int left = 0;     // first column, right of the pen
    int top = 0;      // first row, above the baseline
    int width = 0;
    int rows = 0;
    int advance = 0;  // pixels the pen moves on
    std::vector<uint8_t> coverage;  // width * rows, 0 transparent to 255 solid
};

class FontFace;
struct _FcFontSet;

class RealisedFont {
public:
    explicit RealisedFont(const LOGFONTA& log);
    ~RealisedFont();
    RealisedFont(const RealisedFont&) = delete;
    RealisedFont& operator=(const RealisedFont&) = delete;

    // The glyph for a character from the first face, in fontconfig's order, that has it.
    const Glyph& glyph(char32_t c);
    // The pen adjustment between two neighbours, where both come from one face with kerning.
    int kerning(char32_t left, char32_t right);

    int ascent() const { return ascent_; }
    int height() const { return ascent_ + descent_; }
    int underline_offset() const { return underline_offset_; }  // rows below the baseline
    int underline_thickness() const { return underline_thickness_; }
    // What was chosen, for diagnostics and tests.
    const std::string& family() const { return family_; }
    double em_pixels() const { return em_pixels_; }
    bool bold() const { return bold_; }  // a bold face, or a regular one emboldened
    bool has_face() const { return primary_ >= 0; }  // false: no face could be had, nothing is drawn

private:
    struct Choice {
        int face = -1;  // index into faces_
        uint32_t glyph = 0;
    };
    FontFace* open_face(size_t index);
    void size_face(size_t index);
    FontFace* face(size_t index);  // opened and sized
    Choice choose(char32_t c);
    const Choice& choice(char32_t c);

    bool want_bold_ = false;
    bool want_italic_ = false;
    bool bold_ = false;
    int primary_ = -1;  // the best candidate that opens
    double em_pixels_ = 0;
    int ascent_ = 0, descent_ = 0, underline_offset_ = 1, underline_thickness_ = 1;
    std::string family_;
    _FcFontSet* candidates_ = nullptr;  // best first
    std::vector<std::unique_ptr<FontFace>> faces_;  // opened on first use, parallel to the candidates
    std::unordered_map<char32_t, Choice> choices_;
};

// The realised font for a record; the same object for records that draw alike.
RealisedFont& realise_font(const LOGFONTA& log);
// Loads fontconfig's configuration and font list (some milliseconds of parsing /etc/fonts) on a helper
// thread, so that the first text drawn finds it ready or nearly so; the first font realised waits for
// it. For the real display, once at its start: the headless one leaves it to the first font, as test
// processes fork.
void start_loading_font_configuration();
// Forgets every realised font and lets fontconfig go, as the normal end of the process does; drawing
// afterwards starts afresh. For processes that end with _exit and still want a clean leak check.
void release_realised_fonts();
