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
//   wine_probe.exe banner FILE W H TEXT FACE HEIGHT WEIGHT BACK FORE
//                                       -> "banner W H": TEXT drawn as one centred line through
//                                          CreateFontIndirectW and DrawTextW on a W x H bitmap of colour
//                                          BACK in FORE (COLORREFs, hex), written to FILE as a binary PPM
// Exit code 2 when the window asked for does not exist.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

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

struct banner_request {
    int width, height;
    const wchar_t *text, *face;
    LONG font_height, weight;
    COLORREF back, fore;
};

// The reference the program's banner is compared with: the same text, font and colours given straight to
// the wide calls, so no code page comes between.
bool draw_banner(const banner_request& r, std::vector<unsigned char>& rgb) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.width, -r.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return false;
    HGDIOBJ old_bitmap = SelectObject(dc, bitmap);
    RECT rect{0, 0, r.width, r.height};
    HBRUSH back = CreateSolidBrush(r.back);
    FillRect(dc, &rect, back);
    DeleteObject(back);
    LOGFONTW record{};
    record.lfHeight = r.font_height;
    record.lfWeight = r.weight;
    record.lfCharSet = DEFAULT_CHARSET;
    record.lfQuality = PROOF_QUALITY;
    lstrcpynW(record.lfFaceName, r.face, LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&record);
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, r.fore);
    DrawTextW(dc, r.text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    GdiFlush();
    const auto* bgrx = static_cast<const unsigned char*>(bits);
    for (int i = 0; i < r.width * r.height; ++i) rgb.insert(rgb.end(), {bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]});
    DeleteObject(SelectObject(dc, old_font));
    DeleteObject(SelectObject(dc, old_bitmap));
    DeleteDC(dc);
    return true;
}

int banner(wchar_t** argv) {
    banner_request r{_wtoi(argv[3]),
                     _wtoi(argv[4]),
                     argv[5],
                     argv[6],
                     _wtol(argv[7]),
                     _wtol(argv[8]),
                     COLORREF(wcstoul(argv[9], nullptr, 16)),
                     COLORREF(wcstoul(argv[10], nullptr, 16))};
    std::vector<unsigned char> rgb;
    if (r.width <= 0 || r.height <= 0 || !draw_banner(r, rgb)) return 1;
    FILE* out = _wfopen(argv[2], L"wb");
    if (!out) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", r.width, r.height);
    std::fwrite(rgb.data(), 1, rgb.size(), out);
    std::fclose(out);
    say("banner " + std::to_string(r.width) + " " + std::to_string(r.height));
    return 0;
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
    if (command == L"banner") return argc == 11 ? banner(argv) : 1;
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
