// Test helper run under Wine next to the program: reports what only the Windows side knows
// (code page, system colours, window rectangles, message box texts) as UTF-8 lines on stdout.
//
//   wine_probe.exe acp                  -> "acp 936"
//   wine_probe.exe colour               -> "btnface R G B"
//   wine_probe.exe window TITLE         -> "window L T R B client W H at X Y screen SW SH"
//   wine_probe.exe box CAPTION          -> "box TEXT" (TEXT with \r and \n escaped)
//   wine_probe.exe close TITLE          -> "closing": posts what the caption's close button sends
//   wine_probe.exe hold                 -> "holding", then waits until stdin closes; a running Wine
//                                          process keeps the wineserver warm between runs
// Exit code 2 when the window asked for does not exist.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// Control characters would break the one-line answer the test parses.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

void say(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 1;
    std::wstring command = argv[1];
    if (command == L"acp") {
        say("acp " + std::to_string(GetACP()));
        return 0;
    }
    if (command == L"hold") {
        say("holding");
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {}
        return 0;
    }
    if (command == L"colour") {
        COLORREF c = GetSysColor(COLOR_BTNFACE);
        say("btnface " + std::to_string(GetRValue(c)) + " " + std::to_string(GetGValue(c)) + " " +
            std::to_string(GetBValue(c)));
        return 0;
    }
    if (argc < 3) return 1;
    HWND hwnd = FindWindowW(nullptr, argv[2]);
    if (!hwnd) return 2;
    if (command == L"window") {
        RECT outer, client;
        GetWindowRect(hwnd, &outer);
        GetClientRect(hwnd, &client);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        char line[256];
        std::snprintf(line, sizeof line, "window %ld %ld %ld %ld client %ld %ld at %ld %ld screen %d %d", outer.left,
                      outer.top, outer.right, outer.bottom, client.right, client.bottom, origin.x, origin.y,
                      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        say(line);
        return 0;
    }
    if (command == L"close") {
        PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        say("closing");
        return 0;
    }
    if (command == L"box") {
        // A message box keeps its text in the static control 0xFFFF.
        wchar_t text[1024] = {};
        GetDlgItemTextW(hwnd, 0xFFFF, text, 1024);
        say("box " + escaped(utf8(text)));
        return 0;
    }
    return 1;
}
