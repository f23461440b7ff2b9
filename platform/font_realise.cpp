#include "platform/font_realise.h"

#include <fontconfig/fontconfig.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <system_error>
#include <thread>
#include <tuple>

#include "platform/constants.h"
#include "platform/font_face.h"
#include "platform/gbk.h"

namespace {

// Windows gives a height of 0 a default size; this is 12 points at 96 dpi.
constexpr double default_em_pixels = 16;

// The program's texts are GBK, so Simplified Chinese faces are preferred where the named one is missing
// and for the characters it lacks.
constexpr const char* text_language = "zh-cn";

std::string face_name(const LOGFONTA& log) {
    return gbk_to_utf8(std::string(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE)));
}

LONG weight_of(const LOGFONTA& log) { return log.lfWeight == FW_DONTCARE ? LONG(FW_NORMAL) : log.lfWeight; }

// fontconfig does not survive running out of memory (its parser's failures end in a crash), so it is
// called only with room to spare in the address space the process may use (ulimit -v); without, the
// font gets no face and draws nothing.
bool room_for_fontconfig() {
    constexpr size_t spare = size_t(48) << 20;
    void* probe = mmap(nullptr, spare, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) return false;
    munmap(probe, spare);
    return true;
}

FcFontSet* sorted_candidates(const std::string& face, LONG weight, bool italic, double em_guess) {
    FcPattern* pattern = FcPatternCreate();
    if (!face.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(int(weight)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, em_guess);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(text_language));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    // Trimmed: a face that covers no character the better ones lack is never needed.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    return set;
}

double number_of(FcPattern* font, const char* property, double fallback) {
    double value = fallback;
    FcPatternGetDouble(font, property, 0, &value);
    return value;
}

const Glyph& no_glyph() {
    static const Glyph empty;
    return empty;
}

}  // namespace

RealisedFont::RealisedFont(const LOGFONTA& log)
    : want_bold_(weight_of(log) >= 600), want_italic_(log.lfItalic != 0) {
    double em_guess = log.lfHeight == 0 ? default_em_pixels : std::abs(double(log.lfHeight));
    if (room_for_fontconfig()) candidates_ = sorted_candidates(face_name(log), weight_of(log), want_italic_, em_guess);
    if (candidates_) faces_.resize(size_t(candidates_->nfont));
    FontFace* primary = nullptr;
    for (size_t i = 0; i < faces_.size() && !primary; ++i)
        if ((primary = open_face(i))) primary_ = int(i);
    if (!primary) {
        em_pixels_ = em_guess;
        ascent_ = int(std::lround(em_guess));
        return;
    }
    LineMetrics line = primary->line_metrics();
    if (log.lfHeight < 0) em_pixels_ = -double(log.lfHeight);
    else if (log.lfHeight > 0) em_pixels_ = log.lfHeight / (line.ascent + line.descent);  // the cell height
    else em_pixels_ = default_em_pixels;
    ascent_ = int(std::lround(em_pixels_ * line.ascent));
    descent_ = int(std::lround(em_pixels_ * line.descent));
    underline_offset_ = std::max(1, int(std::lround(em_pixels_ * primary->underline_offset_ems())));
    underline_thickness_ = std::max(1, int(std::lround(em_pixels_ * primary->underline_thickness_ems())));

    FcPattern* best = candidates_->fonts[primary_];
    FcChar8* family = nullptr;
    if (FcPatternGetString(best, FC_FAMILY, 0, &family) == FcResultMatch) family_ = reinterpret_cast<const char*>(family);
    bold_ = want_bold_ || number_of(best, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD;
    size_face(size_t(primary_));
}

RealisedFont::~RealisedFont() {
    faces_.clear();
    if (candidates_) FcFontSetDestroy(candidates_);
}

FontFace* RealisedFont::open_face(size_t index) {
    if (faces_[index]) return faces_[index].get();
    FcPattern* font = candidates_->fonts[index];
    FcChar8* file = nullptr;
    int face_index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return nullptr;
    FcPatternGetInteger(font, FC_INDEX, 0, &face_index);
    faces_[index] = FontFace::open(reinterpret_cast<const char*>(file), face_index);
    return faces_[index].get();
}

// A face lacking the asked-for weight or slant is emboldened or slanted, as Windows synthesises them.
void RealisedFont::size_face(size_t index) {
    FcPattern* font = candidates_->fonts[index];
    bool embolden = want_bold_ && number_of(font, FC_WEIGHT, FC_WEIGHT_REGULAR) < FC_WEIGHT_DEMIBOLD;
    bool oblique = want_italic_ && number_of(font, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN;
    faces_[index]->set_rendering(em_pixels_, embolden, oblique);
}

FontFace* RealisedFont::face(size_t index) {
    if (faces_[index]) return faces_[index].get();
    if (!open_face(index)) return nullptr;
    size_face(index);
    return faces_[index].get();
}

RealisedFont::Choice RealisedFont::choose(char32_t c) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet(candidates_->fonts[i], FC_CHARSET, 0, &characters) != FcResultMatch ||
            !FcCharSetHasChar(characters, FcChar32(c)))
            continue;
        FontFace* f = face(i);
        if (uint32_t index = f ? f->glyph_index(c) : 0) return Choice{int(i), index};
    }
    // No face has it: the primary face's missing-character glyph.
    return Choice{primary_, faces_[size_t(primary_)]->glyph_index(c)};
}

const RealisedFont::Choice& RealisedFont::choice(char32_t c) {
    auto it = choices_.find(c);
    if (it == choices_.end()) it = choices_.emplace(c, choose(c)).first;
    return it->second;
}

const Glyph& RealisedFont::glyph(char32_t c) {
    if (primary_ < 0) return no_glyph();
    const Choice& chosen = choice(c);
    return faces_[size_t(chosen.face)]->glyph(chosen.glyph);
}

int RealisedFont::kerning(char32_t left, char32_t right) {
    if (primary_ < 0) return 0;
    Choice a = choice(left), b = choice(right);
    FontFace* f = faces_[size_t(a.face)].get();
    return a.face == b.face && f->has_kerning() ? f->kerning(a.glyph, b.glyph) : 0;
}

namespace {

// Only what changes the drawing is in the key; the rest of the record is ignored when realising.
using FontKey = std::tuple<LONG, LONG, bool, std::string>;

struct FontCache {
    std::map<FontKey, std::unique_ptr<RealisedFont>> fonts;
    bool fontconfig_used = false;
    std::thread loading;  // fontconfig's configuration being loaded ahead of the first font
    ~FontCache() { release(); }
    // Nothing else touches fontconfig while the loading runs.
    void finish_loading() {
        if (loading.joinable()) loading.join();
    }
    // fontconfig keeps its configuration until told to let go; done last, once no font refers to it.
    void release() {
        finish_loading();
        fonts.clear();
        if (fontconfig_used) FcFini();
        fontconfig_used = false;
    }
};

FontCache& cache() {
    static FontCache c;
    return c;
}

}  // namespace

RealisedFont& realise_font(const LOGFONTA& log) {
    FontCache& c = cache();
    FontKey key{log.lfHeight, weight_of(log), log.lfItalic != 0, std::string(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE))};
    auto it = c.fonts.find(key);
    if (it == c.fonts.end()) {
        c.finish_loading();
        c.fontconfig_used = true;
        it = c.fonts.emplace(key, std::make_unique<RealisedFont>(log)).first;
    }
    return *it->second;
}

void start_loading_font_configuration() {
    FontCache& c = cache();
    if (c.fontconfig_used || !room_for_fontconfig()) return;
    // Without a thread to spare (little memory left), the first font loads the configuration itself.
    try {
        c.loading = std::thread([] { FcInit(); });
        c.fontconfig_used = true;
    } catch (const std::system_error&) {
    }
}

void release_realised_fonts() { cache().release(); }
