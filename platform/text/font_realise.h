// Realising a logical font for drawing: the build's own faces first (embedded_faces.h), then, only for a
// character they lack, the faces fontconfig chooses; FreeType renders the glyphs. Realised fonts and
// their glyphs are kept for the run, keyed by the parts of the record that change them, so a font made
// and deleted at every paint costs a table look-up after the first.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

// A rendered glyph: grey coverage, placed relative to the pen on the baseline.
struct Glyph {
    int left = 0;  // first column, right of the pen
    int top = 0;   // first row, above the baseline
    int width = 0;
    int rows = 0;
    int advance = 0;                // pixels the pen moves on
    std::vector<uint8_t> coverage;  // width * rows, 0 transparent to 255 solid
};

class FontFace;
// fontconfig's own struct tags, declared here so its header stays with the loader.
struct _FcPattern;  // NOLINT(bugprone-reserved-identifier)
struct EmbeddedFace;
struct _FcFontSet;  // NOLINT(bugprone-reserved-identifier)

class RealisedFont {
public:
    explicit RealisedFont(const LOGFONTA& log);
    ~RealisedFont();
    RealisedFont(const RealisedFont&) = delete;
    RealisedFont& operator=(const RealisedFont&) = delete;

    // The glyph for a character from the build's face, else from the first of fontconfig's that has it.
    const Glyph& glyph(char32_t c);
    // The pen adjustment between two neighbours, where both come from one face with kerning.
    int kerning(char32_t left, char32_t right);

    // GDI's tmHeight: the face's Windows ascent and descent, each rounded to pixels. Every line is this high.
    int height() const { return ascent_ + descent_; }
    // From a line's top to its baseline: the face's design box centred in the line, so that CJK text sits in
    // the middle of it (the Windows ascent would put Noto Sans CJK two pixels low in a centred banner).
    int baseline() const { return baseline_; }
    int underline_offset() const { return underline_offset_; }  // rows below the baseline
    int underline_thickness() const { return underline_thickness_; }
    // What was chosen, for diagnostics and tests.
    const std::string& family() const { return family_; }
    double em_pixels() const { return em_pixels_; }
    bool bold() const { return bold_; }              // a bold face, or a regular one emboldened
    bool has_face() const { return primary_ >= 0; }  // false: no face could be had, nothing is drawn

private:
    // A face that may draw for this font: the build's own, or one of fontconfig's candidates.
    struct Slot {
        _FcPattern* pattern = nullptr;   // fontconfig's description; null for the build's face
        bool bold = false;               // the face's own weight is bold
        bool italic = false;             // the face's own slant is italic or oblique
        std::unique_ptr<FontFace> face;  // opened on first use
        bool sized = false;              // given the font's size and synthesis
    };
    struct Choice {
        int face = -1;  // index into slots_
        uint32_t glyph = 0;
    };
    void add_embedded_face();
    bool add_installed_faces();  // false once they have been added
    FontFace* open_face(size_t index);
    FontFace* face(size_t index);  // opened and sized; null when it does not open
    int first_that_opens(size_t from);
    std::optional<Choice> find(char32_t c, size_t from);
    Choice choose(char32_t c);
    Choice choice(char32_t c);

    std::string face_name_;
    LONG weight_ = 0;
    bool want_bold_ = false;
    bool want_italic_ = false;
    double em_guess_ = 0;
    bool bold_ = false;
    int primary_ = -1;  // the best face that opens
    double em_pixels_ = 0;
    int ascent_ = 0, descent_ = 0, baseline_ = 0, underline_offset_ = 1, underline_thickness_ = 1;
    std::string family_;
    const EmbeddedFace* embedded_ = nullptr;  // the build's face of the wanted weight, if it has one
    std::string embedded_family_;
    _FcFontSet* installed_ = nullptr;  // fontconfig's sorted candidates, once asked for
    bool installed_added_ = false;
    std::vector<Slot> slots_;  // best first
    std::unordered_map<char32_t, Choice> choices_;
};

// The realised font for a record; the same object for records that draw alike.
RealisedFont& realise_font(const LOGFONTA& log);
// Forgets every realised font and lets fontconfig go, as the normal end of the process does; drawing
// afterwards starts afresh. For processes that end with _exit and still want a clean leak check.
void release_realised_fonts();
