// MultiByteToWideChar for the one code page the layer speaks.
#include <cstring>
#include <string>

#include "platform/kernel/gbk.h"
#include "platform/kernel/out_of_memory.h"
#include "platform/win32.h"

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int count, LPWSTR wide, int wide_count) {
    if ((code_page != CP_ACP && code_page != 936) || flags != 0 || !text || count == 0 || wide_count < 0) return 0;
    // Short of memory the call fails, as Windows' does, rather than end the process.
    return or_on_no_memory(0, [&] {
        // A count of -1 takes the terminating NUL along, and so gives one back.
        std::string gbk = count < 0 ? std::string(text, std::strlen(text) + 1) : std::string(text, size_t(count));
        std::optional<std::u16string> utf16 = gbk_to_utf16(gbk);
        if (!utf16) return 0;
        if (wide_count == 0) return int(utf16->size());
        if (!wide || size_t(wide_count) < utf16->size()) return 0;
        // The terminator is copied only when the count took it along, as Windows does.
        std::memcpy(wide, utf16->data(), utf16->size() * sizeof(WCHAR));  // NOLINT(bugprone-not-null-terminated-result)
        return int(utf16->size());
    });
}
