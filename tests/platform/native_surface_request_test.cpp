// What the layer tells the display of a top-level window when it makes its native surface: the owner's
// surface, and whether it has a dialog's frame, which the display passes on to the window manager.
#include <gtest/gtest.h>

#include "platform/headless/headless_display.h"
#include "platform/win32.h"
#include "tests/support/layer_window_test.h"

namespace {

class NativeSurfaceRequest : public LayerWindowTest {
protected:
    // The request of the surface made last.
    static const SurfaceRequest& newest() { return headless().surfaces().rbegin()->second.request; }
    static uint32_t newest_surface() { return headless().surfaces().rbegin()->first; }
};

TEST_F(NativeSurfaceRequest, AnOwnedWindowNamesItsOwnersSurface) {
    HWND owner = make(WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    uint32_t owner_surface = newest_surface();
    EXPECT_EQ(newest().owner, 0u);
    make(WS_POPUP | WS_CAPTION, 20, 20, 100, 50, owner);
    EXPECT_EQ(newest().owner, owner_surface);
}

// A dialog's frame is known from the extended style the window is made with.
TEST_F(NativeSurfaceRequest, ADialogFrameIsSaid) {
    for (DWORD ex_style : {DWORD(0), DWORD(WS_EX_DLGMODALFRAME)}) {
        HWND box = CreateWindowExA(ex_style, "Static", "", WS_POPUP | WS_CAPTION, 20, 20, 100, 50, nullptr, nullptr,
                                   nullptr, nullptr);
        ASSERT_TRUE(box);
        EXPECT_EQ(newest().dialog, ex_style != 0);
        DestroyWindow(box);
    }
}

}  // namespace
