// The shell's "open": handed to the display, which on a desktop runs xdg-open.
#include <string>

#include "platform/display.h"
#include "platform/kernel/gbk.h"
#include "platform/win32.h"

HINSTANCE ShellExecuteA(HWND, LPCSTR operation, LPCSTR file, LPCSTR, LPCSTR, int) {
    // Windows' codes: above 32 is success, 2 is "file not found", 31 "no association".
    if (!file || !*file) return reinterpret_cast<HINSTANCE>(2);
    if (operation && *operation && std::string(operation) != "open") return reinterpret_cast<HINSTANCE>(31);
    // The address arrives in the program's code page; the desktop's handler takes UTF-8.
    std::optional<std::string> address = gbk_to_utf8(file);
    return reinterpret_cast<HINSTANCE>(address && display().open_address(*address) ? 42 : 2);
}
