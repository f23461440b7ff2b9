// The layer's window manager against Windows' observable order of messages, routing and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/win32.h"
#include "tests/support/layer_window_test.h"

namespace {

std::string message_name(UINT m) {
    static const std::map<UINT, const char*> known = {{WM_NCCREATE, "NCCREATE"},
                                                      {WM_CREATE, "CREATE"},
                                                      {WM_SIZE, "SIZE"},
                                                      {WM_MOVE, "MOVE"},
                                                      {WM_DESTROY, "DESTROY"},
                                                      {WM_NCDESTROY, "NCDESTROY"},
                                                      {WM_SETFOCUS, "SETFOCUS"},
                                                      {WM_KILLFOCUS, "KILLFOCUS"},
                                                      {WM_ACTIVATE, "ACTIVATE"},
                                                      {WM_SHOWWINDOW, "SHOWWINDOW"},
                                                      {WM_CAPTURECHANGED, "CAPTURECHANGED"},
                                                      {WM_MOUSEMOVE, "MOUSEMOVE"},
                                                      {WM_LBUTTONDOWN, "LBUTTONDOWN"},
                                                      {WM_LBUTTONUP, "LBUTTONUP"},
                                                      {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"},
                                                      {WM_SETCURSOR, "SETCURSOR"},
                                                      {WM_SYSCOMMAND, "SYSCOMMAND"},
                                                      {WM_PAINT, "PAINT"}};
    auto it = known.find(m);
    return it == known.end() ? "" : it->second;
}

// Records "name:MESSAGE" for each window, named by its title at creation, and paints each in its colour.
class WindowManager : public LayerWindowTest {
protected:
    LRESULT window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message == WM_NCCREATE) names[hwnd] = reinterpret_cast<const CREATESTRUCTA*>(lparam)->lpszName;
        std::string name = message_name(message);
        if (!name.empty() && message != WM_PAINT && message != WM_SETCURSOR) seen.push_back(names[hwnd] + ":" + name);
        if (message == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HBRUSH brush = CreateSolidBrush(paint_colours[hwnd]);
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wparam, lparam);
    }
    HWND make(const char* name, DWORD style, int x, int y, int w, int h, HWND parent = nullptr, COLORREF colour = 0) {
        HWND hwnd = LayerWindowTest::make(style, x, y, w, h, parent, name);
        paint_colours[hwnd] = colour;
        return hwnd;
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(seen);
        return out;
    }
    std::vector<std::string> seen;
    std::map<HWND, std::string> names;
    std::map<HWND, COLORREF> paint_colours;
};

TEST_F(WindowManager, CreationAndDestructionFollowWindowsOrder) {
    HWND top = make("top", WS_OVERLAPPED, 0, 0, 300, 200);
    HWND a = make("a", WS_CHILD, 10, 10, 50, 50, top);
    HWND b = make("b", WS_CHILD, 70, 10, 50, 50, top);
    (void)a;
    (void)b;
    std::vector<std::string> creation = take();
    EXPECT_EQ(std::vector<std::string>(creation.begin(), creation.begin() + 4),
              (std::vector<std::string>{"top:NCCREATE", "top:CREATE", "top:SIZE", "top:MOVE"}));
    EXPECT_EQ(std::vector<std::string>(creation.end() - 4, creation.end()),
              (std::vector<std::string>{"b:NCCREATE", "b:CREATE", "b:SIZE", "b:MOVE"}));
    DestroyWindow(top);
    EXPECT_EQ(take(), (std::vector<std::string>{"top:DESTROY", "a:DESTROY", "b:DESTROY", "a:NCDESTROY", "b:NCDESTROY",
                                                "top:NCDESTROY"}));
    EXPECT_FALSE(IsWindow(a));
}

TEST_F(WindowManager, ShowingActivatesAndFocusesAndHidingDeactivates) {
    HWND top = make("top", WS_OVERLAPPED, 0, 0, 300, 200);
    take();
    ShowWindow(top, SW_SHOW);
    EXPECT_EQ(take(), (std::vector<std::string>{"top:SHOWWINDOW", "top:ACTIVATE", "top:SETFOCUS"}));
    EXPECT_EQ(GetFocus(), top);
    ShowWindow(top, SW_HIDE);
    EXPECT_EQ(take(), (std::vector<std::string>{"top:SHOWWINDOW", "top:ACTIVATE", "top:KILLFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

// The window manager's minimise and restore reach the window as its caption buttons' system commands; its
// report of the state the program's own ShowWindow already gave the window asks for nothing.
TEST_F(WindowManager, MinimiseAndRestoreByTheWindowManagerAreSystemCommandsAndTheirEchoesNothing) {
    HWND top = make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    pump();
    uint32_t surface = headless().surfaces().rbegin()->first;  // the newest
    auto commands = [this] {
        std::vector<std::string> all = take();
        return std::count(all.begin(), all.end(), "top:SYSCOMMAND");
    };
    take();
    headless().minimize(surface);
    pump();
    EXPECT_EQ(commands(), 1);
    EXPECT_TRUE(IsIconic(top));
    headless().restore(surface);
    pump();
    EXPECT_EQ(commands(), 1);
    EXPECT_FALSE(IsIconic(top));
    EXPECT_FALSE(headless().surfaces().at(surface).minimized);

    ShowWindow(top, SW_MINIMIZE);
    EXPECT_TRUE(headless().surfaces().at(surface).minimized);
    headless().minimize(surface);
    pump();
    ShowWindow(top, SW_RESTORE);
    headless().restore(surface);
    pump();
    EXPECT_EQ(commands(), 0);
    EXPECT_FALSE(IsIconic(top));
}

// A window whose native surface is made when it first shows, and that first shows minimised, gets one of its
// normal size, which restoring leaves as it is.
TEST_F(WindowManager, AWindowFirstShownMinimisedHasANativeSurfaceOfItsNormalSize) {
    HWND top = make("top", WS_POPUP, 0, 0, 0, 0);
    SetWindowPos(top, nullptr, 20, 30, 100, 50, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(top, SW_SHOWMINNOACTIVE);
    ShowWindow(top, SW_RESTORE);
    pump();
    const RECT& native = headless().surfaces().rbegin()->second.client;  // the newest
    EXPECT_EQ(native.left, 20);
    EXPECT_EQ(native.top, 30);
    EXPECT_EQ(native.right - native.left, 100);
    EXPECT_EQ(native.bottom - native.top, 50);
}

TEST_F(WindowManager, PaintComesOnlyWhenNothingElseIsQueued) {
    HWND top = make("top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 100);
    pump();
    InvalidateRect(top, nullptr, FALSE);
    PostMessageA(top, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    DispatchMessageA(&msg);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowManager, TheCaptureHolderGetsTheMouseInItsOwnCoordinatesEvenOutside) {
    HWND top = make("top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200);
    HWND a = make("a", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top);
    make("b", WS_CHILD | WS_VISIBLE, 100, 10, 50, 50, top);
    pump();
    take();
    SetCapture(a);
    headless().move_to(120, 30);  // over b
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_EQ(msg.message, UINT(WM_MOUSEMOVE));
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 110);
    EXPECT_EQ(GET_Y_LPARAM(msg.lParam), 20);
    headless().move_to(2, 2);  // left of a: negative client coordinates
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), -8);
    ReleaseCapture();
    EXPECT_EQ(take(), (std::vector<std::string>{"a:CAPTURECHANGED"}));
    headless().move_to(120, 30);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(names[msg.hwnd], "b");
    EXPECT_EQ(GET_X_LPARAM(msg.lParam), 20);
}

struct click_case {
    const char* name;
    DWORD gap_ms;
    int dx;
    UINT second;
};

class DoubleClicks : public WindowManager, public testing::WithParamInterface<click_case> {};

TEST_P(DoubleClicks, NeedTheTimeAndTheDistance) {
    make("top", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200);
    pump();
    auto next_button_message = [] {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) return msg.message;
        return UINT(0);
    };
    headless().click(50, 50);
    EXPECT_EQ(next_button_message(), UINT(WM_LBUTTONDOWN));
    headless().advance(GetParam().gap_ms);
    headless().click(50 + GetParam().dx, 50);
    EXPECT_EQ(next_button_message(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleClicks,
                         testing::Values(click_case{"Quick", 0, 0, WM_LBUTTONDBLCLK},
                                         click_case{"QuickOnePixelAway", 0, 1, WM_LBUTTONDBLCLK},
                                         click_case{"OnTheRectanglesEdge", 0, 2, WM_LBUTTONDOWN},
                                         click_case{"OnTheEdgeToTheLeft", 0, -2, WM_LBUTTONDOWN},
                                         click_case{"TooFar", 0, 3, WM_LBUTTONDOWN},
                                         click_case{"TooSlow", 500, 0, WM_LBUTTONDOWN}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WindowManager, ClipChildrenKeepsTheParentsPaintOffItsChildren) {
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255), green = RGB(0, 255, 0);
    HWND top = make("top", WS_OVERLAPPED | WS_CLIPCHILDREN, 0, 0, 300, 200, nullptr, red);
    make("under", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 100, 100, top, green);
    HWND over = make("over", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 60, 60, 100, 100, top, blue);
    SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    ShowWindow(top, SW_SHOW);
    pump();
    // Painting the parent again must not cover the children.
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    pump();
    Surface screen = headless().framebuffer();
    auto at = [&](int x, int y) { return screen.at(x, y) & 0xFFFFFFu; };
    EXPECT_EQ(at(5, 5), 0xFF0000u);
    EXPECT_EQ(at(20, 20), 0x00FF00u);
    EXPECT_EQ(at(80, 80), 0x0000FFu);  // the overlap belongs to the sibling on top
    EXPECT_EQ(at(150, 150), 0x0000FFu);
    EXPECT_EQ(at(250, 150), 0xFF0000u);
}

TEST_F(WindowManager, AWindowRegionShapesPaintingAndHitTesting) {
    HWND top = make("top", WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 200, nullptr, RGB(255, 0, 0));
    HWND shaped = make("shaped", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top, RGB(0, 0, 255));
    SetWindowRgn(shaped, CreateRectRgn(0, 0, 50, 100), TRUE);
    pump();
    POINT inside{25, 50}, cut_away{75, 50};
    EXPECT_EQ(WindowFromPoint(inside), shaped);
    EXPECT_EQ(WindowFromPoint(cut_away), top);
    Surface screen = headless().framebuffer();
    EXPECT_EQ(screen.at(25, 50) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(screen.at(75, 50) & 0xFFFFFFu, 0xFF0000u);
}

}  // namespace

namespace {

class NativeWindows : public LayerWindowTest {
protected:
    // The native windows the display holds whose title is the one given.
    static std::vector<const HeadlessDisplay::NativeSurface*> titled(const std::string& title) {
        std::vector<const HeadlessDisplay::NativeSurface*> found;
        for (const auto& [id, s] : headless().surfaces())
            if (s.title_utf8 == title) found.push_back(&s);
        return found;
    }
};

// A top-level window with an empty client area (a hidden owner) costs the display nothing until it shows;
// one with a client area has its native window from the start.
TEST_F(NativeWindows, AnEmptyTopLevelWindowGetsItsNativeWindowOnlyWhenItShows) {
    HWND sized = make(WS_POPUP, 0, 0, 30, 20, nullptr, "sized");
    HWND empty = make(WS_POPUP, 5, 6, 0, 0, nullptr, "empty");
    ASSERT_TRUE(sized && empty);
    EXPECT_EQ(titled("sized").size(), 1u);
    EXPECT_TRUE(titled("empty").empty());

    SetWindowTextA(empty, "grown");
    SetWindowPos(empty, nullptr, 0, 0, 50, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(titled("grown").empty());  // still hidden
    ShowWindow(empty, SW_SHOWNA);
    pump();
    std::vector<const HeadlessDisplay::NativeSurface*> shown = titled("grown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->visible);
    EXPECT_EQ(shown[0]->client.left, 5);
    EXPECT_EQ(shown[0]->client.top, 6);
    EXPECT_EQ(shown[0]->client.right - shown[0]->client.left, 50);
    EXPECT_EQ(shown[0]->pixels.height, 40);
}

}  // namespace
