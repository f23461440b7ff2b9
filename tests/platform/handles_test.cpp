// Handles of every kind: one of another kind, or of an object since destroyed, fails the call as on Windows.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/handle_table.h"
#include "platform/win32.h"
#include "tests/support/layer_window_test.h"

namespace {

// The null name asks for the running program's own module, whose resources the icon loads below
// read from.
HINSTANCE program() { return GetModuleHandleA(nullptr); }

// One live object of each kind, each handle tried where another kind belongs.
class ForeignHandles : public LayerWindowTest {
protected:
    void SetUp() override {
        LayerWindowTest::SetUp();
        // One object from each of three families: a window, a GDI object and an icon. The tests
        // cast these three values to one another's types.
        window = make(WS_OVERLAPPED, 0, 0, 100, 100);
        brush = CreateSolidBrush(RGB(1, 2, 3));
        icon = static_cast<HICON>(LoadImageA(program(), "DEFAULT_ICON", IMAGE_ICON, 16, 16, 0));
        // A fatal failure in SetUp keeps the test body from running, so a null handle cannot pass
        // for a refused foreign one.
        ASSERT_NE(window, nullptr);
        ASSERT_NE(brush, nullptr);
        ASSERT_NE(icon, nullptr);
    }
    void TearDown() override {
        DeleteObject(brush);
        DestroyIcon(icon);
        LayerWindowTest::TearDown();
    }
    HWND window = nullptr;
    HBRUSH brush = nullptr;
    HICON icon = nullptr;
};

// The cast keeps the handle's bits and changes only its static type, so a refusal has to come from
// the value itself at run time. To stands first so that callers name it and From is deduced.
template <class To, class From>
To as(From handle) {
    return reinterpret_cast<To>(handle);
}

TEST_F(ForeignHandles, AreRefusedByCallsOfEveryOtherKind) {
    // The wrapped calls report success in different ways, as a BOOL, an object type or an int.
    // Each lambda reduces that to one bool, where true means that the foreign handle was accepted.
    struct call_case {
        const char* what;
        std::function<bool()> succeeds;
    };
    const call_case cases[] = {
        {"IsWindow(brush)", [&] { return IsWindow(as<HWND>(brush)) != FALSE; }},
        {"IsWindow(icon)", [&] { return IsWindow(as<HWND>(icon)) != FALSE; }},
        {"SetWindowTextA(brush)", [&] { return SetWindowTextA(as<HWND>(brush), "x") != FALSE; }},
        {"GetObjectType(window)", [&] { return GetObjectType(as<HGDIOBJ>(window)) != 0; }},
        {"GetObjectType(icon)", [&] { return GetObjectType(as<HGDIOBJ>(icon)) != 0; }},
        {"DeleteObject(window)", [&] { return DeleteObject(as<HGDIOBJ>(window)) != FALSE; }},
        {"FillRect(brush as DC)",
         [&] {
             // The rectangle and the third argument are valid, so the brush passed as the DC is
             // the one reason left for the call to fail.
             RECT r{0, 0, 1, 1};
             return FillRect(as<HDC>(brush), &r, brush) != 0;
         }},
        {"GetIconInfo(brush)",
         [&] {
             ICONINFO info;
             return GetIconInfo(as<HICON>(brush), &info) != FALSE;
         }},
        {"DestroyIcon(window)", [&] { return DestroyIcon(as<HICON>(window)) != FALSE; }},
    };
    // EXPECT lets the remaining cases run after one is accepted, and the text from what names the
    // call that accepted it.
    for (const call_case& c : cases) EXPECT_FALSE(c.succeeds()) << c.what;
    // Each object is still there, untouched by the calls meant for another kind.
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(GetObjectType(brush), DWORD(OBJ_BRUSH));
    ICONINFO info;
    // The icon was also the argument of two refused calls above. Reading it back shows that
    // neither they nor DestroyIcon on the window did it harm.
    EXPECT_TRUE(GetIconInfo(icon, &info));
}

TEST_F(ForeignHandles, StayForeignThroughManyCreationsOfAnotherKind) {
    // Far more windows than one number range holds, so counters of separate tables would meet.
    for (int i = 0; i < 70000; ++i) {
        // Each child is destroyed before the next is made, so the loop needs room for one extra
        // window at a time however many rounds it runs.
        HWND child = CreateWindowExA(0, "LayerTestWindow", "", WS_CHILD, 0, 0, 1, 1, window, nullptr, nullptr, nullptr);
        ASSERT_NE(child, nullptr) << i;
        // ASSERT ends the test at the first round that goes wrong and prints its number, where
        // EXPECT could report the same fault 70000 times.
        ASSERT_FALSE(IsWindow(as<HWND>(brush))) << i;
        ASSERT_FALSE(IsWindow(as<HWND>(icon))) << i;
        ASSERT_EQ(GetObjectType(as<HGDIOBJ>(child)), 0u) << i;
        DestroyWindow(child);
    }
}

using StaleWindows = LayerWindowTest;

// A window handle must not come back to life when later windows take the place of the destroyed
// one. The loop compares each new handle with the stale one, then the calls after it try the stale
// value while a live sibling exists.
TEST_F(StaleWindows, ADestroyedWindowsHandleStaysDeadThroughManyCreations) {
    HWND top = make(WS_OVERLAPPED, 0, 0, 100, 100);
    HWND stale = make(WS_CHILD, 0, 0, 10, 10, top);
    DestroyWindow(stale);
    // Enough creations in the freed place for any count kept per place to come round.
    for (int i = 0; i < 10000; ++i) {
        HWND child = CreateWindowExA(0, "LayerTestWindow", "", WS_CHILD, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
        ASSERT_NE(child, stale) << i;
        DestroyWindow(child);
    }
    HWND live = make(WS_CHILD, 0, 0, 10, 10, top);
    EXPECT_NE(live, stale);
    EXPECT_FALSE(IsWindow(stale));
    EXPECT_FALSE(SetWindowTextA(stale, "x"));
    // The stale window was a child of top, so a handle that still resolved would give top here
    // instead of null.
    EXPECT_EQ(GetParent(stale), nullptr);
    EXPECT_FALSE(IsChild(top, stale));
    // The same question about the live child succeeds, which shows that the refusal before it
    // comes from the stale handle and not from the parent.
    EXPECT_TRUE(IsChild(top, live));
}

// Brush, DC and icon go through the same steps: create, destroy, create a like object, then use
// the old handle. The second object matters because it may take the place of the first, and the
// old value must still not reach it.
TEST(StaleHandles, OfDeletedGdiObjectsAndDestroyedIconsFailTheirCalls) {
    HBRUSH old_brush = CreateSolidBrush(RGB(9, 9, 9));
    ASSERT_TRUE(DeleteObject(old_brush));
    HBRUSH new_brush = CreateSolidBrush(RGB(9, 9, 9));
    EXPECT_NE(new_brush, old_brush);
    EXPECT_EQ(GetObjectType(old_brush), 0u);
    EXPECT_FALSE(DeleteObject(old_brush));
    // Checked after the second delete of old_brush, so a delete that landed on the new brush would
    // show here.
    EXPECT_EQ(GetObjectType(new_brush), DWORD(OBJ_BRUSH));
    DeleteObject(new_brush);

    HDC old_dc = CreateCompatibleDC(nullptr);
    ASSERT_TRUE(DeleteDC(old_dc));
    HDC new_dc = CreateCompatibleDC(nullptr);
    // SelectObject gives back the object selected before, so null means failure. The stock brush
    // is valid and needs no deletion, which leaves the dead DC as the cause.
    EXPECT_EQ(SelectObject(old_dc, GetStockObject(WHITE_BRUSH)), nullptr);
    EXPECT_FALSE(DeleteDC(old_dc));
    EXPECT_TRUE(DeleteDC(new_dc));

    HICON old_icon = static_cast<HICON>(LoadImageA(program(), "DEFAULT_ICON", IMAGE_ICON, 16, 16, 0));
    ASSERT_TRUE(DestroyIcon(old_icon));
    HICON new_icon = static_cast<HICON>(LoadImageA(program(), "DEFAULT_ICON", IMAGE_ICON, 16, 16, 0));
    ICONINFO info;
    EXPECT_FALSE(GetIconInfo(old_icon, &info));
    EXPECT_FALSE(DestroyIcon(old_icon));
    // Success here also shows that the refused destroy just before did not take the new icon with
    // it.
    EXPECT_TRUE(DestroyIcon(new_icon));
}

// Fills a table until insert gives 0, its sign of failure, then frees one entry. The new entry can
// only go where the first was, yet its handle must differ and the first must still find nothing.
TEST(HandleTableLimits, CreationFailsWhenEverySlotIsTakenAndWorksAgainOnceOneIsFreed) {
    HandleTable<int> table(HandleKind::gdi_object);
    uintptr_t first = table.insert(std::make_unique<int>(0));
    ASSERT_NE(first, 0u);
    // The loop has no other end than a refused insert. The size checked next, 1 << 16 or 65536,
    // counts the first entry too.
    while (table.insert(std::make_unique<int>(0)) != 0) {}
    EXPECT_EQ(table.size(), size_t(1) << 16);
    table.erase(first);
    // The other entries hold 0, so reading 1 through the new handle proves that it leads to this
    // entry.
    uintptr_t again = table.insert(std::make_unique<int>(1));
    EXPECT_NE(again, 0u);
    EXPECT_NE(again, first);
    EXPECT_EQ(table.find(first), nullptr);
    EXPECT_EQ(*table.find(again), 1);
}

}  // namespace
