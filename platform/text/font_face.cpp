// One FreeType face at one size, with the glyphs it has rendered so far.
#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <new>

#include "platform/kernel/address_room.h"
#include "platform/kernel/out_of_memory.h"
#include "platform/text/freetype_memory.h"

namespace {

// Runs whose memory ran out while FreeType made its first faces have ended by a signal inside it, so a
// face is opened only with this much room to spare (several times what the build's face takes, its first
// glyphs included).
constexpr size_t face_room = mebibytes(1);

// FreeType's start leaves out, and reports nothing of, a module it had no memory for: a library without
// the ones faces are read and rendered with would fail every face for the rest of the run.
bool has_needed_modules(FT_Library lib) {
    // The faces' formats, what they read their tables with, the light hinting's autofitter and the rasteriser.
    for (const char* name : {"sfnt", "truetype", "cff", "psaux", "pshinter", "psnames", "autofitter", "smooth"})
        if (!FT_Get_Module(lib, name)) return false;
    return true;
}

// Made when first needed; a failure (memory ran out: said, so the paint is asked for again) is not
// kept, so a later call tries again.
FT_Library library() {
    static FT_Library lib = nullptr;
    if (lib) return lib;
    FreeTypeAllocationWatch watch;
    if (address_room_for(face_room) && freetype_ready() && FT_New_Library(freetype_memory(), &lib) == 0) {
        FT_Add_Default_Modules(lib);
        FT_Set_Default_Properties(lib);
        if (!watch.failed() && has_needed_modules(lib)) return lib;
    }
    if (lib) FT_Done_Library(lib);
    lib = nullptr;
    note_memory_shortage();
    return lib;
}

// Faces are read from their files as FreeType asks, not mapped whole: of a mapped 20 MB CJK collection
// several megabytes stay resident (the tables read, and for every glyph the pages the kernel maps
// around the one read), where reading keeps only copies of the tables FreeType holds on to.
struct FileStream : FT_StreamRec {
    int fd = -1;
};

unsigned long read_at(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return 0;  // a seek, which FreeType has already checked against the size
    ssize_t got = pread(static_cast<FileStream*>(stream)->fd, buffer, count, off_t(offset));
    return got < 0 ? 0 : static_cast<unsigned long>(got);
}

// FreeType calls this once, when the face is done with or could not be opened.
void close_stream(FT_Stream stream) {
    auto* file = static_cast<FileStream*>(stream);
    ::close(file->fd);
    delete file;
}

// The face, or null when it was made short of memory (said, so the paint is asked for again).
FT_Face whole(FT_Face face, const FreeTypeAllocationWatch& watch) {
    if (!watch.failed()) return face;
    FT_Done_Face(face);
    note_memory_shortage();
    return nullptr;
}

// The face, or null; the stream is FreeType's to close from the call on.
FT_Face open_from_file(const std::string& file, int index) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        ::close(fd);
        return nullptr;
    }
    auto* stream = new FileStream{};  // FreeType's part zeroed: no memory base, no position
    stream->fd = fd;
    stream->size = static_cast<unsigned long>(info.st_size);
    stream->read = read_at;
    stream->close = close_stream;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    FT_Face face = nullptr;
    FreeTypeAllocationWatch watch;
    if (FT_Open_Face(library(), &args, index, &face) != 0) return nullptr;
    return whole(face, watch);
}

}  // namespace

std::unique_ptr<FontFace> FontFace::scalable(FT_Face face) {
    if (!face) return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face));
}

std::unique_ptr<FontFace> FontFace::open(const std::string& file, int index) {
    return scalable(library() && address_room_for(face_room) && freetype_ready() ? open_from_file(file, index)
                                                                                 : nullptr);
}

std::unique_ptr<FontFace> FontFace::open_memory(const unsigned char* data, size_t size) {
    // The build's own face fails to open only for lack of memory: said, so the paint is asked for again.
    FT_Face face = nullptr;
    FreeTypeAllocationWatch watch;
    if (!library() || !address_room_for(face_room) || !freetype_ready() ||
        FT_New_Memory_Face(library(), data, FT_Long(size), 0, &face) != 0) {
        note_memory_shortage();
        return nullptr;
    }
    return scalable(whole(face, watch));
}

FontFace::~FontFace() { FT_Done_Face(face_); }

LineMetrics FontFace::line_metrics() const {
    double units = face_->units_per_EM;
    LineMetrics m{face_->ascender / units, -face_->descender / units, 0, 0};
    auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    bool has_os2 = os2 && os2->version != 0xFFFF;
    if (has_os2 && os2->usWinAscent + os2->usWinDescent > 0) m = {os2->usWinAscent / units, os2->usWinDescent / units};
    m.design_ascent = m.ascent;
    m.design_descent = m.descent;
    if (has_os2 && os2->sTypoAscender > 0 && os2->sTypoDescender <= 0) {
        m.design_ascent = os2->sTypoAscender / units;
        m.design_descent = -os2->sTypoDescender / units;
    }
    return m;
}

double FontFace::underline_offset_ems() const { return -double(face_->underline_position) / face_->units_per_EM; }

double FontFace::underline_thickness_ems() const { return double(face_->underline_thickness) / face_->units_per_EM; }

bool FontFace::has_kerning() const { return FT_HAS_KERNING(face_); }

bool FontFace::set_rendering(double em_pixels, bool embolden, bool oblique) {
    embolden_ = embolden;
    oblique_ = oblique;
    glyphs_.clear();
    // Sizes are in 1/64 points at 72 dpi, that is 1/64 pixels.
    FreeTypeAllocationWatch watch;
    if (freetype_ready() && FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(em_pixels * 64)), 72, 72) == 0 &&
        !watch.failed())
        return true;
    damaged_ = damaged_ || watch.failed();
    note_memory_shortage();
    return false;
}

uint32_t FontFace::glyph_index(char32_t c) const { return FT_Get_Char_Index(face_, FT_ULong(c)); }

// A glyph that could not be rendered or kept (memory ran out, in FreeType or here) is drawn as nothing
// this time and not kept: the paint is asked for again (take_memory_shortage), which renders it anew.
// A face in which one of FreeType's allocations failed (the reserve notwithstanding) may have been left
// half made: it is not used again, but opened anew.
const Glyph& FontFace::glyph(uint32_t index) {
    static const Glyph none;
    auto it = glyphs_.find(index);
    if (it != glyphs_.end()) return it->second;
    FreeTypeAllocationWatch watch;
    try {
        std::optional<Glyph> rendered = freetype_ready() ? render(index) : std::nullopt;
        if (rendered && !watch.failed()) return glyphs_.emplace(index, std::move(*rendered)).first->second;
    } catch (const std::bad_alloc&) {}
    damaged_ = damaged_ || watch.failed();
    note_memory_shortage();
    return none;
}

std::optional<Glyph> FontFace::render(uint32_t index) const {
    Glyph g;
    // Light hinting keeps the designed shapes (it fits heights only) while lining stems up with rows.
    if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
    FT_GlyphSlot slot = face_->glyph;
    if (embolden_ && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Widened only, by FreeType's usual amount (an em / 24), as GDI's overstrike does: thickening
        // vertically too fills the narrow gaps between the many horizontal strokes of Chinese characters.
        FT_Pos strength = FT_MulFix(face_->units_per_EM, face_->size->metrics.y_scale) / 24;
        FT_Outline_EmboldenXY(&slot->outline, strength, 0);
        slot->advance.x += strength;
    }
    if (oblique_) FT_GlyphSlot_Oblique(slot);
    g.advance = int((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return std::nullopt;
    const FT_Bitmap& b = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(b.width);
    g.rows = int(b.rows);
    g.coverage.resize(size_t(g.width) * size_t(g.rows));
    for (int y = 0; y < g.rows; ++y) {
        const unsigned char* src = b.buffer + ptrdiff_t(y) * b.pitch;
        for (int x = 0; x < g.width; ++x) g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = src[x];
    }
    return g;
}

int FontFace::kerning(uint32_t left, uint32_t right) const {
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return int((delta.x + 32) >> 6);
}
