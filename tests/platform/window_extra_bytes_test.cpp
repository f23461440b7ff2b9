// A class's window extra bytes: zeroed, kept per window, and nothing beyond them.
#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

TEST(WindowExtraBytes, AreZeroedKeptPerWindowAndEndWhereTheClassSays) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.cbWndExtra = 2 * int(sizeof(LONG_PTR));
    wc.lpszClassName = "ExtraBytesTestWindow";
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND a = CreateWindowExA(0, "ExtraBytesTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND b = CreateWindowExA(0, "ExtraBytesTestWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const int last = int(sizeof(LONG_PTR));
    EXPECT_EQ(GetWindowLongPtrA(a, 0), 0);
    EXPECT_EQ(GetWindowLongPtrA(a, last), 0);
    EXPECT_EQ(SetWindowLongPtrA(a, last, 1234), 0);  // gives the value before
    EXPECT_EQ(SetWindowLongPtrA(a, last, 5678), 1234);
    EXPECT_EQ(GetWindowLongPtrA(a, last), 5678);
    EXPECT_EQ(GetWindowLongPtrA(b, last), 0);
    // Past the end (and a value that would only partly fit): nothing is read or written.
    EXPECT_EQ(SetWindowLongPtrA(a, last + 1, 99), 0);
    EXPECT_EQ(GetWindowLongPtrA(a, last + 1), 0);
    EXPECT_EQ(GetWindowLongPtrA(a, 2 * last), 0);
    // The 32-bit calls take four bytes: the last four of the extra bytes are theirs.
    const int last_long = 2 * last - int(sizeof(LONG));
    EXPECT_EQ(SetWindowLongA(a, last_long, 42), 0);
    EXPECT_EQ(GetWindowLongA(a, last_long), 42);
    EXPECT_EQ(GetWindowLongA(a, last_long + 1), 0);
    DestroyWindow(a);
    DestroyWindow(b);
    UnregisterClassA("ExtraBytesTestWindow", nullptr);
}

}  // namespace
