#include "shell/wide_text.h"

namespace {

wide_text wide_from(UINT code_page, const char* text) {
    int size = MultiByteToWideChar(code_page, 0, text, -1, nullptr, 0);
    if (size <= 0) return {};
    wide_text wide(size_t(size), WCHAR(0));
    MultiByteToWideChar(code_page, 0, text, -1, wide.data(), size);
    wide.resize(size_t(size) - 1);  // the terminating NUL is the string's own
    return wide;
}

}  // namespace

wide_text wide_from_gbk(const char* gbk) { return wide_from(936, gbk); }

wide_text wide_from_ansi(const char* text) { return wide_from(CP_ACP, text); }
