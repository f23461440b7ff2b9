// The program's code page at the layer's edge: MultiByteToWideChar of GBK text (sizes asked for,
// buffers too small, the terminator, bytes that decode to nothing) and CreateWindowExW, whose texts
// the ANSI calls give back in GBK.
#include "tests/conformance/logging_window.h"

#include <cstdio>
#include <string>

namespace {

// The UTF-16 units written, as hex, or the failure.
std::string convert(UINT code_page, const char* text, int count, int room) {
    // Holds as many units as the largest room a case passes, so the call can't write beyond it.
    // The 0xFFFF filling makes a unit that was counted but not written show as ffff.
    WCHAR wide[16];
    for (WCHAR& w : wide) w = 0xFFFF;
    // With a count of -1 the text runs to its terminator, which is converted and counted too:
    // "abc" gives 4 with -1 and 3 with a count of 3. A room of 0 asks for the size and needs no
    // buffer.
    int written = MultiByteToWideChar(code_page, 0, text, count, room ? wide : nullptr, room);
    std::string told = std::to_string(written);
    if (room == 0) return told + " (size asked)";
    // A failed conversion returns 0, so the loop adds nothing and the line is just "0".
    for (int i = 0; i < written && i < 16; ++i) {
        // A space, four hex digits and the terminator take 6 of the 8 bytes.
        char unit[8];
        std::snprintf(unit, sizeof unit, " %04x", unsigned(wide[i]));
        told += unit;
    }
    return told;
}

}  // namespace

void run_probe() {
    trace("-- MultiByteToWideChar");
    struct Case {
        const char* what;
        const char* text;
        int count;
        int room;
    };
    // The mixed text is written as two literals because a hex escape takes in all hex digits that
    // follow it, and b is one.
    const Case cases[] = {
        {"ASCII, terminated", "abc", -1, 16},
        {"ASCII, size asked", "abc", -1, 0},
        {"ASCII, count 3", "abc", 3, 16},
        {"ASCII, count 2", "abc", 2, 16},
        {"GBK", "\xd6\xd0\xce\xc4", -1, 16},
        {"GBK, size asked", "\xd6\xd0\xce\xc4", 4, 0},
        {"GBK mixed with ASCII",
         "a\xd6\xd0"
         "b",
         -1, 16},
        {"euro byte", "\x80", 1, 16},
        {"room for all but the terminator", "abc", -1, 3},
        {"room for one", "\xd6\xd0\xce\xc4", 4, 1},
        {"count 0", "abc", 0, 16},
        {"null text", nullptr, 3, 16},
        {"empty, terminated", "", -1, 16},
    };
    for (const Case& c : cases) trace("936 %s=%s", c.what, convert(936, c.text, c.count, c.room).c_str());
    // CP_ACP stands for the process's ANSI code page, so this agrees with the 936 results only
    // where that page is GBK.
    trace("CP_ACP GBK=%s", convert(CP_ACP, "\xd6\xd0", -1, 16).c_str());

    trace("-- CreateWindowExW");
    logging_class();  // registered through the ANSI call; the wide one finds it by its UTF-16 name
    // char16_t units are 16 bits wide whatever the size of wchar_t, hence the casts to LPCWSTR.
    const char16_t class_name[] = u"Logged";
    const char16_t title[] = u"\u4e2d\u6587 title";
    HWND w = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(class_name), reinterpret_cast<LPCWSTR>(title), WS_POPUP, 10,
                             20, 100, 50, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The name comes after the creation messages have been traced; make_window names its window
    // earlier, but creates it through the ANSI call.
    name_handle(w, "W");
    trace("CreateWindowExW=%d %s", w != nullptr, rect_of(w).c_str());
    char text[32] = {};
    int length = GetWindowTextA(w, text, sizeof text);
    // The two Chinese characters take two bytes each and " title" takes six, so the GBK length is
    // 10 where the UTF-16 title has 8 units. The text is compared here rather than printed, which
    // keeps raw GBK bytes out of the trace.
    trace("GetWindowTextA=%d GBK=%d", length, std::string(text) == "\xd6\xd0\xce\xc4 title");
    trace("GetWindowTextLengthA=%d", int(SendMessageA(w, WM_GETTEXTLENGTH, 0, 0)));
    // For a WS_CHILD window the menu argument carries the control id, 7 here, which GetDlgCtrlID
    // reads back. The title is null, so its text should be empty.
    HWND child = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(class_name), nullptr, WS_CHILD | WS_VISIBLE, 1, 2, 3, 4,
                                 w, reinterpret_cast<HMENU>(7), GetModuleHandleA(nullptr), nullptr);
    name_handle(child, "C");
    trace("child: parent=%s id=%d text length=%d", handle_name(GetParent(child)).c_str(), GetDlgCtrlID(child),
          GetWindowTextA(child, text, sizeof text));
    const char16_t unknown[] = u"NoSuchClass";
    trace("unknown class=%d", CreateWindowExW(0, reinterpret_cast<LPCWSTR>(unknown), nullptr, WS_POPUP, 0, 0, 1, 1,
                                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr) != nullptr);
    trace("null class=%d", CreateWindowExW(0, nullptr, nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                           GetModuleHandleA(nullptr), nullptr) != nullptr);
    // Destroying W destroys its child C as well.
    DestroyWindow(w);
}
