// Logical fonts: the record is kept as given; it is realised into a face when text is drawn.
#include "platform/gdi_object.h"
#include "platform/win32.h"

// Both creators end here, so the handle refers to a copy of the record and the caller's may go
// once this returns.
HFONT CreateFontIndirectA(const LOGFONTA* log_font) {
    if (!log_font) return nullptr;
    auto f = std::make_unique<FontObject>();
    f->log = *log_font;
    // A name may fill the whole array with no terminator; its last byte is given up for one.
    f->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    return gdi_insert(std::move(f));
}
