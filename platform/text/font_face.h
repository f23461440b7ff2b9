// One FreeType face at one size, with the glyphs it has rendered so far.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/text/font_realise.h"

struct FT_FaceRec_;

// A face's vertical metrics in ems above and below the baseline: the cell GDI gives its lines (the OS/2
// Windows ascent and descent, else the horizontal header's), and the box its glyphs are designed in (the
// typographic ascent and descent, else the cell).
struct LineMetrics {
    double ascent = 0, descent = 0;
    double design_ascent = 0, design_descent = 0;
};

class FontFace {
public:
    // Null when the file does not open as a scalable face.
    static std::unique_ptr<FontFace> open(const std::string& file, int index);
    // The same for a face file in memory, which must outlive the face (FreeType reads it in place).
    static std::unique_ptr<FontFace> open_memory(const unsigned char* data, size_t size);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face's line box in ems: its typographic ascent and descent where it states them (for CJK
    // faces the ideographic em box, which centres their characters), else its horizontal header.
    LineMetrics line_metrics() const;
    double underline_offset_ems() const;  // below the baseline
    double underline_thickness_ems() const;
    bool has_kerning() const;

    // Fixes the size and how glyphs are synthesised; glyphs rendered before are dropped. False when memory
    // ran out (said): the face is to be sized again before it draws.
    bool set_rendering(double em_pixels, bool embolden, bool oblique);
    uint32_t glyph_index(char32_t c) const;
    const Glyph& glyph(uint32_t index);
    int kerning(uint32_t left, uint32_t right) const;  // pixels
    // FreeType ran out of memory inside this face: it is not to be used again, but opened anew.
    bool damaged() const { return damaged_; }

private:
    explicit FontFace(FT_FaceRec_* face) : face_(face) {}
    static std::unique_ptr<FontFace> scalable(FT_FaceRec_* face);
    std::optional<Glyph> render(uint32_t index) const;  // nothing when FreeType fails

    FT_FaceRec_* face_;
    bool embolden_ = false;
    bool oblique_ = false;
    bool damaged_ = false;
    std::unordered_map<uint32_t, Glyph> glyphs_;
};
