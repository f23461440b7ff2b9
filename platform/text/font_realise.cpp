// Fonts realised for drawing: the build's faces first, fontconfig's only for a character they lack; GDI's line height.
#include "platform/text/font_realise.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/constants.h"
#include "platform/text/embedded_faces.h"
#include "platform/text/font_face.h"
#include "platform/text/fontconfig_library.h"
#include "platform/kernel/address_room.h"
#include "platform/kernel/gbk.h"
#include "platform/kernel/out_of_memory.h"

namespace {

// Windows gives a height of 0 a default size; this is 12 points at 96 dpi.
constexpr double default_em_pixels = 16;

// The program's texts are GBK, so Simplified Chinese faces are preferred where the named one is missing
// and for the characters it lacks.
constexpr const char* text_language = "zh-cn";

std::string face_name(const LOGFONTA& log) {
    // A name that cannot be converted names no face: fontconfig's default then, after the build's own.
    return gbk_to_utf8(std::string(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE))).value_or(std::string());
}

LONG weight_of(const LOGFONTA& log) { return log.lfWeight == FW_DONTCARE ? LONG(FW_NORMAL) : log.lfWeight; }

// fontconfig does not survive running out of memory (its parser's failures end in a crash), so it is
// called only with room to spare in the address space the process may use (ulimit -v); without, the
// font gets no face and draws nothing.
constexpr size_t fontconfig_room = mebibytes(48);

FcFontSet* sorted_candidates(const FontconfigFunctions& fc, const std::string& face, LONG weight, bool italic,
                             double em_guess) {
    FcPattern* pattern = fc.FcPatternCreate();
    if (!face.empty()) fc.FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    fc.FcPatternAddInteger(pattern, FC_WEIGHT, fc.FcWeightFromOpenType(int(weight)));
    fc.FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    fc.FcPatternAddDouble(pattern, FC_PIXEL_SIZE, em_guess);
    fc.FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcLangSet* languages = fc.FcLangSetCreate();
    fc.FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(text_language));
    fc.FcPatternAddLangSet(pattern, FC_LANG, languages);
    fc.FcLangSetDestroy(languages);
    fc.FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    fc.FcDefaultSubstitute(pattern);
    FcResult result;
    // Trimmed: a face that covers no character the better ones lack is never needed.
    FcFontSet* set = fc.FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    fc.FcPatternDestroy(pattern);
    return set;
}

double number_of(const FontconfigFunctions& fc, FcPattern* font, const char* property, double fallback) {
    double value = fallback;
    fc.FcPatternGetDouble(font, property, 0, &value);
    return value;
}

// Only where a pattern exists, which only fontconfig once loaded can have made.
const FontconfigFunctions& loaded_fontconfig() { return *fontconfig(); }

void fontconfig_in_use();

const Glyph& no_glyph() {
    static const Glyph empty;
    return empty;
}

}  // namespace

RealisedFont::RealisedFont(const LOGFONTA& log)
    : face_name_(face_name(log)),
      weight_(weight_of(log)),
      want_bold_(weight_of(log) >= 600),
      want_italic_(log.lfItalic != 0),
      em_guess_(log.lfHeight == 0 ? default_em_pixels : std::abs(double(log.lfHeight))) {
    add_embedded_face();
    primary_ = first_that_opens(0);
    // The build's face fails to open only for lack of memory: the font then has no face this time and is
    // realised again at the next draw, rather than drawing in an installed face for the rest of the run.
    if (primary_ < 0 && !embedded_ && add_installed_faces()) primary_ = first_that_opens(0);
    if (primary_ < 0) {
        em_pixels_ = em_guess_;
        ascent_ = baseline_ = int(std::lround(em_guess_));
        return;
    }
    FontFace* primary = slots_[size_t(primary_)].face.get();
    LineMetrics line = primary->line_metrics();
    if (log.lfHeight < 0)
        em_pixels_ = -double(log.lfHeight);
    else if (log.lfHeight > 0)
        em_pixels_ = log.lfHeight / (line.ascent + line.descent);  // the cell height
    else
        em_pixels_ = default_em_pixels;
    ascent_ = int(std::lround(em_pixels_ * line.ascent));
    descent_ = int(std::lround(em_pixels_ * line.descent));
    int design_ascent = int(std::lround(em_pixels_ * line.design_ascent));
    int design_height = design_ascent + int(std::lround(em_pixels_ * line.design_descent));
    baseline_ = (height() - design_height) / 2 + design_ascent;
    underline_offset_ = std::max(1, int(std::lround(em_pixels_ * primary->underline_offset_ems())));
    underline_thickness_ = std::max(1, int(std::lround(em_pixels_ * primary->underline_thickness_ems())));
    const Slot& best = slots_[size_t(primary_)];
    FcChar8* family = nullptr;
    if (!best.pattern)
        family_ = embedded_family_;
    else if (loaded_fontconfig().FcPatternGetString(best.pattern, FC_FAMILY, 0, &family) == FcResultMatch)
        family_ = reinterpret_cast<const char*>(family);
    bold_ = want_bold_ || best.bold;
    face(size_t(primary_));
}

RealisedFont::~RealisedFont() {
    slots_.clear();
    if (installed_) loaded_fontconfig().FcFontSetDestroy(installed_);
}

// The build's face of the wanted weight stands in for every face name: the program's texts look the
// same whatever the machine has installed.
void RealisedFont::add_embedded_face() {
    const EmbeddedFace* chosen = nullptr;
    for (size_t i = 0; i < embedded_face_count && !chosen; ++i)
        if (embedded_faces[i].bold == want_bold_) chosen = &embedded_faces[i];
    if (!chosen && embedded_face_count > 0) chosen = &embedded_faces[0];
    if (!chosen) return;
    embedded_family_ = chosen->family;
    embedded_ = chosen;
    slots_.push_back(Slot{nullptr, chosen->bold, false, nullptr, false});
}

bool RealisedFont::add_installed_faces() {
    if (installed_added_) return false;
    installed_added_ = true;
    if (!address_room_for(fontconfig_room)) return true;
    // Without the library no face is installed, as when fontconfig knows none.
    const FontconfigFunctions* fc = fontconfig();
    if (!fc) return true;
    fontconfig_in_use();
    installed_ = sorted_candidates(*fc, face_name_, weight_, want_italic_, em_guess_);
    if (!installed_) return true;
    for (int i = 0; i < installed_->nfont; ++i) {
        FcPattern* font = installed_->fonts[i];
        slots_.push_back(Slot{font, number_of(*fc, font, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD,
                              number_of(*fc, font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN, nullptr, false});
    }
    return true;
}

FontFace* RealisedFont::open_face(size_t index) {
    Slot& slot = slots_[index];
    if (slot.face && !slot.face->damaged()) return slot.face.get();
    slot.face.reset();
    slot.sized = false;
    if (!slot.pattern) {
        slot.face = FontFace::open_memory(embedded_->data, embedded_->size);
        return slot.face.get();
    }
    const FontconfigFunctions& fc = loaded_fontconfig();
    FcChar8* file = nullptr;
    int face_index = 0;
    if (fc.FcPatternGetString(slot.pattern, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    fc.FcPatternGetInteger(slot.pattern, FC_INDEX, 0, &face_index);
    slot.face = FontFace::open(reinterpret_cast<const char*>(file), face_index);
    return slot.face.get();
}

// Opened and sized. A face lacking the asked-for weight or slant is emboldened or slanted, as Windows
// synthesises them.
FontFace* RealisedFont::face(size_t index) {
    Slot& slot = slots_[index];
    if (!open_face(index)) return nullptr;
    if (!slot.sized)
        slot.sized = slot.face->set_rendering(em_pixels_, want_bold_ && !slot.bold, want_italic_ && !slot.italic);
    return slot.face.get();
}

int RealisedFont::first_that_opens(size_t from) {
    for (size_t i = from; i < slots_.size(); ++i)
        if (open_face(i)) return int(i);
    return -1;
}

std::optional<RealisedFont::Choice> RealisedFont::find(char32_t c, size_t from) {
    for (size_t i = from; i < slots_.size(); ++i) {
        if (FcPattern* pattern = slots_[i].pattern) {
            const FontconfigFunctions& fc = loaded_fontconfig();
            FcCharSet* characters = nullptr;
            if (fc.FcPatternGetCharSet(pattern, FC_CHARSET, 0, &characters) != FcResultMatch ||
                !fc.FcCharSetHasChar(characters, FcChar32(c)))
                continue;
        }
        FontFace* f = face(i);
        if (uint32_t index = f ? f->glyph_index(c) : 0) return Choice{int(i), index};
    }
    return std::nullopt;
}

RealisedFont::Choice RealisedFont::choose(char32_t c) {
    if (std::optional<Choice> found = find(c, 0)) return *found;
    // Only now is fontconfig asked, for the faces installed on the machine.
    size_t before = slots_.size();
    if (add_installed_faces())
        if (std::optional<Choice> found = find(c, before)) return *found;
    // No face has it: the primary face's missing-character glyph.
    return Choice{primary_, face(size_t(primary_))->glyph_index(c)};
}

RealisedFont::Choice RealisedFont::choice(char32_t c) {
    auto it = choices_.find(c);
    if (it != choices_.end()) return it->second;
    bool short_before = take_memory_shortage();
    Choice chosen = choose(c);
    bool short_now = take_memory_shortage();
    if (short_before || short_now) note_memory_shortage();
    // Made short of memory, the choice may have passed over a face that could not open: not kept, so the
    // paint asked for again chooses anew.
    if (!short_now) choices_.emplace(c, chosen);
    return chosen;
}

const Glyph& RealisedFont::glyph(char32_t c) {
    if (primary_ < 0) return no_glyph();
    const Choice& chosen = choice(c);
    return face(size_t(chosen.face))->glyph(chosen.glyph);
}

int RealisedFont::kerning(char32_t left, char32_t right) {
    if (primary_ < 0) return 0;
    Choice a = choice(left), b = choice(right);
    FontFace* f = face(size_t(a.face));
    return a.face == b.face && f->has_kerning() ? f->kerning(a.glyph, b.glyph) : 0;
}

namespace {

// Only what changes the drawing is in the key; the rest of the record is ignored when realising.
using FontKey = std::tuple<LONG, LONG, bool, std::string>;

struct FontCache {
    std::map<FontKey, std::unique_ptr<RealisedFont>> fonts;
    bool fontconfig_used = false;
    ~FontCache() { release(); }
    // fontconfig keeps its configuration until told to let go; done last, once no font refers to it.
    void release() {
        fonts.clear();
        if (fontconfig_used) loaded_fontconfig().FcFini();
        fontconfig_used = false;
    }
};

FontCache& cache() {
    static FontCache c;
    return c;
}

// Said once fontconfig is first asked, so that the end of the run lets it go.
void fontconfig_in_use() { cache().fontconfig_used = true; }

}  // namespace

RealisedFont& realise_font(const LOGFONTA& log) {
    FontCache& c = cache();
    FontKey key{log.lfHeight, weight_of(log), log.lfItalic != 0,
                std::string(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE))};
    auto it = c.fonts.find(key);
    if (it == c.fonts.end())
        it = c.fonts.emplace(key, std::make_unique<RealisedFont>(log)).first;
    else if (!it->second->has_face())  // memory ran out as FreeType opened it: tried again
        it->second = std::make_unique<RealisedFont>(log);
    return *it->second;
}

void release_realised_fonts() { cache().release(); }
