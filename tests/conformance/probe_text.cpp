// Text: DrawTextA's and DrawTextW's answers for NULL, empty, zero- and negative-length text, line counts, CALCRECT
// and vertical placement, told as multiples of the font's line height (fonts differ between
// systems, so sizes are compared with the DC's own measure, never as pixels); whether ink lands
// inside and outside the rectangle; TextOutA, GetTextExtentPoint32A; and a window's text.
#include "tests/conformance/logging_window.h"

#include <cstdlib>
#include <cstring>

namespace {

HDC dc;
int line_height;

// A value as the trace tells it: in line heights where it is a multiple, else its own number.
std::string in_lines(int value) {
    if (value == 0) return "0";
    if (line_height > 0 && value % line_height == 0) return std::to_string(value / line_height) + " lines";
    return "other";
}

void clear() {
    RECT all{0, 0, 200, 100};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

bool ink_in(const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
}

// What DT_CALCRECT made of the rectangle: left as it was, or its height in lines and whether it has a width.
std::string rect_note(const RECT& r, UINT format) {
    if (!(format & DT_CALCRECT)) return "";
    if (r.left == 10 && r.top == 10 && r.right == 110 && r.bottom == 40) return " rect kept";
    return " rect height " + in_lines(r.bottom - r.top) + (r.right > r.left ? " wide" : " no width");
}

void draw(const char* what, const char* text, int count, UINT format) {
    RECT r{10, 10, 110, 40};
    int result = DrawTextA(dc, text, count, &r, format);
    trace("DrawTextA(%s)=%s%s", what, in_lines(result).c_str(), rect_note(r, format).c_str());
}

struct TextCase {
    const char* what;
    const char* text;
    int count;
    UINT format;
};

// Where lines end: a final line break starts no line of its own, one before it does.
const TextCase line_break_cases[] = {
    {"final CR LF", "a\r\n", -1, 0},
    {"final CR LF, calcrect", "a\r\n", -1, DT_CALCRECT},
    {"final LF, calcrect", "a\n", -1, DT_CALCRECT},
    {"final CR, calcrect", "a\r", -1, DT_CALCRECT},
    {"two final CR LF, calcrect", "a\r\n\r\n", -1, DT_CALCRECT},
    {"only CR LF, calcrect", "\r\n", -1, DT_CALCRECT},
    {"only LF LF, calcrect", "\n\n", -1, DT_CALCRECT},
    {"LF CR, calcrect", "a\n\rb", -1, DT_CALCRECT},
    {"three lines and a final CR LF, calcrect", "a\r\nb\r\nc\r\n", -1, DT_CALCRECT},
    {"final LF, word break, calcrect", "ab cd\n", -1, DT_CALCRECT | DT_WORDBREAK},
    {"final CR LF, single line, calcrect", "a\r\n", -1, DT_CALCRECT | DT_SINGLELINE},
    // Empty and NULL text: one empty line, a rectangle of that height only for a single line.
    {"empty, calcrect single line", "", -1, DT_CALCRECT | DT_SINGLELINE},
    {"null, calcrect single line", nullptr, -1, DT_CALCRECT | DT_SINGLELINE},
    {"null, calcrect", nullptr, -1, DT_CALCRECT},
    {"null, count 10", nullptr, 10, 0},
    {"null, count 10, calcrect", nullptr, 10, DT_CALCRECT},
    {"count 0, calcrect", "abc", 0, DT_CALCRECT},
};

}  // namespace

void run_probe() {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 200, 100);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old_bitmap = SelectObject(dc, canvas);
    LOGFONTA lf{};
    lf.lfHeight = -16;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    trace("CreateFontIndirectA=%d null=%d", font != nullptr, CreateFontIndirectA(nullptr) != nullptr);
    LOGFONTW wide_lf{};
    wide_lf.lfHeight = -20;
    wide_lf.lfWeight = FW_BOLD;
    const char16_t face[] = u"\u5b8b\u4f53";  // the face's Chinese name, which the ANSI record gives in GBK
    std::memcpy(wide_lf.lfFaceName, face, sizeof face);
    HFONT wide_font = CreateFontIndirectW(&wide_lf);
    LOGFONTA told{};
    int told_size = GetObjectA(wide_font, sizeof told, &told);
    trace("CreateFontIndirectW=%d null=%d type=%lu GetObjectA=%d height=%ld weight=%ld face GBK=%d",
          wide_font != nullptr, CreateFontIndirectW(nullptr) != nullptr,
          static_cast<unsigned long>(GetObjectType(wide_font)), told_size, long(told.lfHeight), long(told.lfWeight),
          std::strcmp(told.lfFaceName, "\xcb\xce\xcc\xe5") == 0);
    trace("DeleteObject(wide font)=%d", DeleteObject(wide_font));
    HGDIOBJ old_font = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SIZE size{};
    trace("GetTextExtentPoint32A=%d", GetTextExtentPoint32A(dc, "abc", 3, &size));
    line_height = size.cy;
    SIZE empty{-1, -1};
    BOOL ok = GetTextExtentPoint32A(dc, "", 0, &empty);
    trace("empty extent=%d cx=%ld cy=%s", ok, long(empty.cx), in_lines(empty.cy).c_str());
    SIZE shorter{};
    GetTextExtentPoint32A(dc, "abc", 2, &shorter);
    trace("two of three narrower=%d same height=%d", shorter.cx < size.cx, shorter.cy == size.cy);
    trace("extent null text=%d", GetTextExtentPoint32A(dc, nullptr, 0, &empty));
    trace("extent negative count=%d", GetTextExtentPoint32A(dc, "abc", -1, &empty));

    trace("-- DrawTextA answers");
    draw("one line", "abc", -1, DT_SINGLELINE);
    draw("count 3", "abc", 3, DT_SINGLELINE);
    draw("count 0", "abc", 0, 0);
    draw("empty", "", -1, 0);
    draw("empty, single line", "", -1, DT_SINGLELINE);
    draw("empty, calcrect", "", -1, DT_CALCRECT);
    draw("null", nullptr, -1, 0);
    draw("null, count 0", nullptr, 0, 0);
    draw("count -2", "abc", -2, 0);
    draw("two lines", "ab\ncd", -1, 0);
    draw("two lines, single line", "ab\ncd", -1, DT_SINGLELINE);
    draw("CR LF", "ab\r\ncd", -1, 0);
    draw("calcrect two lines", "ab\ncd", -1, DT_CALCRECT);
    draw("only a prefix", "&", -1, 0);
    for (const TextCase& c : line_break_cases) draw(c.what, c.text, c.count, c.format);
    // Both builds' wide strings are UTF-16, whatever the compiler calls their character.
    LPCWSTR wide_abc = reinterpret_cast<LPCWSTR>(u"abc");
    RECT wide_rect{10, 10, 110, 40};
    trace("DrawTextW(null)=%s", in_lines(DrawTextW(dc, nullptr, -1, &wide_rect, 0)).c_str());
    trace("DrawTextW(count 0)=%s", in_lines(DrawTextW(dc, wide_abc, 0, &wide_rect, 0)).c_str());
    trace("DrawTextW(one line)=%s", in_lines(DrawTextW(dc, wide_abc, -1, &wide_rect, DT_SINGLELINE)).c_str());
    struct WideCase {
        const char* what;
        const char16_t* text;
        int count;
        UINT format;
    };
    const WideCase wide_cases[] = {
        {"empty", u"", -1, 0},
        {"empty, calcrect", u"", -1, DT_CALCRECT},
        {"null, count 0", nullptr, 0, 0},
        {"count 2 of a longer text", u"ab\ncd", 2, 0},
        {"two lines", u"ab\ncd", -1, 0},
        {"CR LF", u"ab\r\ncd", -1, 0},
        {"three lines, single line", u"a\nb\nc", -1, DT_SINGLELINE},
        {"calcrect two lines", u"ab\ncd", -1, DT_CALCRECT},
        {"only a prefix", u"&", -1, 0},
        {"Chinese, two lines", u"\u4e2d\u6587\n\u6587", -1, 0},
        {"bottom", u"abc", -1, DT_SINGLELINE | DT_BOTTOM},
        {"final CR LF, calcrect", u"a\r\n", -1, DT_CALCRECT},
        {"Chinese, final LF, calcrect", u"\u4e2d\u6587\n", -1, DT_CALCRECT},
        {"empty, calcrect single line", u"", -1, DT_CALCRECT | DT_SINGLELINE},
        {"null, calcrect single line", nullptr, -1, DT_CALCRECT | DT_SINGLELINE},
        {"count 0, calcrect", u"abc", 0, DT_CALCRECT},
        {"count 0, calcrect single line", u"abc", 0, DT_CALCRECT | DT_SINGLELINE},
    };
    for (const WideCase& c : wide_cases) {
        RECT r{10, 10, 110, 40};
        int result = DrawTextW(dc, reinterpret_cast<LPCWSTR>(c.text), c.count, &r, c.format);
        trace("DrawTextW(%s)=%s%s", c.what, in_lines(result).c_str(), rect_note(r, c.format).c_str());
    }
    trace("DrawTextW(no dc)=%d", DrawTextW(nullptr, wide_abc, -1, &wide_rect, 0));
    // Placed lower, the answer is where the text ends below the rectangle's top.
    RECT r{10, 10, 110, 40};
    int bottom = DrawTextA(dc, "abc", -1, &r, DT_SINGLELINE | DT_BOTTOM);
    trace("DrawTextA(bottom) is the rectangle's height=%d", bottom == 30);
    int centre = DrawTextA(dc, "abc", -1, &r, DT_SINGLELINE | DT_VCENTER);
    trace("DrawTextA(vcenter) is half the height and a half line=%d", std::abs(centre - (30 + line_height) / 2) <= 1);
    trace("DrawTextA(no dc)=%d", DrawTextA(nullptr, "abc", -1, &r, 0));
    RECT calc{10, 10, 110, 40};
    DrawTextA(dc, "abc", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    trace("calcrect width is the extent=%d left kept=%d", calc.right - calc.left == size.cx, calc.left == 10);

    trace("-- ink");
    clear();
    RECT box{10, 10, 110, 40};
    DrawTextA(dc, "abc", -1, &box, DT_SINGLELINE);
    trace("inside=%d left of it=%d below=%d", ink_in(RECT{10, 10, 110, 40}), ink_in(RECT{0, 0, 10, 100}),
          ink_in(RECT{0, 40, 200, 100}));
    clear();
    RECT narrow{10, 10, 14, 40};
    DrawTextA(dc, "WWWW", -1, &narrow, DT_SINGLELINE);
    trace("clipped: beyond the rectangle=%d", ink_in(RECT{14, 0, 200, 100}));
    clear();
    DrawTextA(dc, "WWWW", -1, &narrow, DT_SINGLELINE | DT_NOCLIP);
    trace("not clipped: beyond the rectangle=%d", ink_in(RECT{14, 0, 200, 100}));
    clear();
    RECT tall{10, 10, 110, 90};
    DrawTextA(dc, "abc", -1, &tall, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    trace("centred: top quarter=%d middle=%d", ink_in(RECT{0, 0, 200, 30}), ink_in(RECT{40, 30, 80, 70}));
    clear();
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 255, 0));
    DrawTextA(dc, "abc", -1, &box, DT_SINGLELINE);
    trace("opaque fills the text's box: %06lx", static_cast<unsigned long>(GetPixel(dc, 11, 11)));
    SetBkMode(dc, TRANSPARENT);
    clear();
    trace("TextOutA=%d", TextOutA(dc, 20, 20, "abc", 3));
    trace("ink=%d", ink_in(RECT{20, 20, 20 + size.cx, 20 + size.cy}));
    trace("TextOutA(count 0)=%d (null, 0)=%d (negative)=%d (no dc)=%d", TextOutA(dc, 0, 0, "abc", 0),
          TextOutA(dc, 0, 0, nullptr, 0), TextOutA(dc, 0, 0, "abc", -1), TextOutA(nullptr, 0, 0, "abc", 3));

    SelectObject(dc, old_font);
    DeleteObject(font);
    SelectObject(dc, old_bitmap);
    DeleteObject(canvas);
    DeleteDC(dc);

    trace("-- window text");
    HWND w = make_window("W", 0, WS_POPUP, 0, 0, 10, 10);
    trace("SetWindowTextA=%d", SetWindowTextA(w, "hello"));
    trace("GetWindowTextLengthA=%d", GetWindowTextLengthA(w));
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    int got = GetWindowTextA(w, buffer, 3);
    trace("GetWindowTextA(3)=%d \"%s\"", got, buffer);
    got = GetWindowTextA(w, buffer, sizeof buffer);
    trace("GetWindowTextA=%d \"%s\"", got, buffer);
    std::memset(buffer, 'x', sizeof buffer);
    got = GetWindowTextA(w, buffer, 0);
    trace("GetWindowTextA(0)=%d first untouched=%d", got, buffer[0] == 'x');
    trace("SetWindowTextA(null)=%d", SetWindowTextA(w, nullptr));
    trace("GetWindowTextLengthA=%d", GetWindowTextLengthA(w));
    DestroyWindow(w);
    got = GetWindowTextA(w, buffer, sizeof buffer);
    trace("stale: GetWindowTextA=%d SetWindowTextA=%d GetWindowTextLengthA=%d", got, SetWindowTextA(w, "x"),
          GetWindowTextLengthA(w));
}
