// Logical fonts: the record is kept as given; it is realised into a face when text is drawn.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/kernel/gbk.h"
#include "platform/gdi/gdi_object.h"
#include "platform/win32.h"

HFONT CreateFontIndirectA(const LOGFONTA* log_font) {
    if (!log_font) return nullptr;
    auto f = std::make_unique<FontObject>();
    f->log = *log_font;
    f->log.lfFaceName[LF_FACESIZE - 1] = '\0';
    return gdi_insert(std::move(f));
}

HFONT CreateFontIndirectW(const LOGFONTW* log_font) {
    if (!log_font) return nullptr;
    LOGFONTA narrow;
    std::memcpy(&narrow, log_font, offsetof(LOGFONTW, lfFaceName));
    size_t length = 0;
    while (length < LF_FACESIZE && log_font->lfFaceName[length]) ++length;
    std::optional<std::string> face = utf16_to_gbk(std::u16string(log_font->lfFaceName, length));
    if (!face) return nullptr;
    std::memset(narrow.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(narrow.lfFaceName, face->data(), std::min(face->size(), size_t(LF_FACESIZE - 1)));
    return CreateFontIndirectA(&narrow);
}
