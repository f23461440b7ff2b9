// The program's GBK texts converted for the wide-character calls with code page 936.
#include "shell/wide_text.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

std::optional<wide_text> wide_from(UINT code_page, const char* text) {
    int size = MultiByteToWideChar(code_page, 0, text, -1, nullptr, 0);
    if (size <= 0) return std::nullopt;
    wide_text wide(size_t(size), WCHAR(0));
    if (MultiByteToWideChar(code_page, 0, text, -1, wide.data(), size) != size) return std::nullopt;
    wide.resize(size_t(size) - 1);  // the terminating NUL is the string's own
    return wide;
}

}  // namespace

std::optional<wide_text> wide_from_gbk(const char* gbk) { return wide_from(936, gbk); }

std::optional<wide_text> wide_from_ansi(const char* text) { return wide_from(CP_ACP, text); }

std::optional<LOGFONTW> wide_font_record(const LOGFONTA& record) {
    LOGFONTW wide{};
    std::memcpy(&wide, &record, offsetof(LOGFONTA, lfFaceName));
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, record.lfFaceName, LF_FACESIZE);
    std::optional<wide_text> name = wide_from_gbk(face);
    if (!name) return std::nullopt;
    std::memcpy(wide.lfFaceName, name->data(), std::min(name->size(), size_t(LF_FACESIZE - 1)) * sizeof(WCHAR));
    return wide;
}
