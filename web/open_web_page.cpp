// Hands a web address to the system shell, which opens it in the default browser.
#include "web/open_web_page.h"

#include <string>

#include "platform/win32.h"

void open_web_page(const char* address) {
    const std::string copy = address;
    // An open browser window, if any, owns whatever the shell shows; the program's own window never does.
    HWND owner = FindWindowExA(nullptr, nullptr, nullptr, "Microsoft Internet Explorer");
    ShellExecuteA(owner, "open", copy.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
