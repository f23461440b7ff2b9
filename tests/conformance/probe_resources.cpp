// The program's own icon and cursor: LoadImageA by name and number, shared and unshared, at the sizes
// asked; what GetIconInfo tells of them; DestroyIcon and DestroyCursor of each kind, twice; names that
// are none.
#include "tests/conformance/logging_window.h"

#include <cstdio>

namespace {

// Null names the executable itself, and the resources are looked up there.
HINSTANCE module() { return GetModuleHandleA(nullptr); }

// An icon's size and kind as GetIconInfo tells them: the colour bitmap's size, or half the mask's
// height for a monochrome one.
std::string info_of(HANDLE image) {
    // Returns early when there is nothing to tell, which is how null and destroyed handles print
    // as "no info".
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(image), &info)) return "no info";
    BITMAP bm{};
    // A monochrome icon has no colour bitmap; its mask holds two pictures, one above the other. A
    // mask of 32 by 64 therefore means an icon of 32 by 32.
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    int height = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    char text[96];
    std::snprintf(text, sizeof text, "icon=%d %dx%d hotspot=(%lu,%lu)", info.fIcon, int(bm.bmWidth), height,
                  static_cast<unsigned long>(info.xHotspot), static_cast<unsigned long>(info.yHotspot));
    // GetIconInfo makes new bitmaps for its caller, so each successful call must delete them here
    // or they leak.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    return text;
}

}  // namespace

void run_probe() {
    trace("-- the program's icon");
    // With LR_DEFAULTSIZE, zero width and height mean the system's icon size rather than the
    // resource's own. LR_SHARED leaves the handle with the system, and later shared loads are
    // compared with it.
    HANDLE shared = LoadImageA(module(), "DEFAULT_ICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
    trace("LoadImageA(icon, default size, shared)=%d %s", shared != nullptr, info_of(shared).c_str());
    trace("shared again is the same=%d",
          LoadImageA(module(), "DEFAULT_ICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED) == shared);
    // Resource names are matched without regard to case.
    trace("name in other case is the same=%d",
          LoadImageA(module(), "default_icon", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED) == shared);
    trace("LoadIconA is the same=%d", LoadIconA(module(), "DEFAULT_ICON") == shared);
    // Not shared: whether a shared load at another size finds the first is not documented.
    HANDLE small = LoadImageA(module(), "DEFAULT_ICON", IMAGE_ICON, 16, 16, 0);
    trace("LoadImageA(icon 16x16)=%d %s", small != nullptr, info_of(small).c_str());
    // An image loaded without LR_SHARED belongs to the caller and has to be destroyed here.
    DestroyIcon(static_cast<HICON>(small));
    HANDLE own = LoadImageA(module(), "DEFAULT_ICON", IMAGE_ICON, 32, 32, 0);
    trace("LoadImageA(icon 32x32)=%d %s another=%d", own != nullptr, info_of(own).c_str(), own != shared);
    // Kept in a variable so that the first destruction is sure to come before the second; inside
    // one argument list the order would be open.
    BOOL destroyed = DestroyIcon(static_cast<HICON>(own));
    trace("DestroyIcon(own)=%d again=%d", destroyed, DestroyIcon(static_cast<HICON>(own)));
    trace("GetIconInfo(destroyed)=%s", info_of(own).c_str());
    trace("DestroyIcon(shared)=%d still there: %s", DestroyIcon(static_cast<HICON>(shared)), info_of(shared).c_str());

    trace("-- the program's cursor");
    // MAKEINTRESOURCEA puts the number in the pointer argument, so the resource is found by its id
    // instead of by name.
    HANDLE hand = LoadImageA(module(), MAKEINTRESOURCEA(1032), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
    trace("LoadImageA(cursor 1032, shared)=%d %s", hand != nullptr, info_of(hand).c_str());
    trace("LoadCursorA is the same=%d", LoadCursorA(module(), MAKEINTRESOURCEA(1032)) == hand);
    // Without LR_SHARED this is a separate copy, and its handle differs from the shared one.
    HANDLE own_hand = LoadImageA(module(), MAKEINTRESOURCEA(1032), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
    trace("LoadImageA(cursor 1032)=%d another=%d %s", own_hand != nullptr, own_hand != hand, info_of(own_hand).c_str());
    // Another private copy, destroyed without having been the current cursor, to set against the
    // next one, which is destroyed while current.
    HANDLE never_set = LoadImageA(module(), MAKEINTRESOURCEA(1032), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE);
    destroyed = DestroyCursor(static_cast<HCURSOR>(never_set));
    trace("DestroyCursor(never current)=%d again=%d", destroyed, DestroyCursor(static_cast<HCURSOR>(never_set)));
    // Makes the private copy current before the attempt to destroy it. The previous cursor is kept
    // because the trace further down reports whether there was one.
    HCURSOR before = SetCursor(static_cast<HCURSOR>(own_hand));
    trace("DestroyCursor(current)=%d %s", DestroyCursor(static_cast<HCURSOR>(own_hand)), info_of(own_hand).c_str());
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // The arrow replaces the private copy, so the calls below deal with a cursor that is no longer
    // in use.
    SetCursor(arrow);
    trace("before was none=%d current is the arrow=%d %s", before == nullptr, GetCursor() == arrow,
          info_of(own_hand).c_str());
    destroyed = DestroyCursor(static_cast<HCURSOR>(own_hand));
    trace("DestroyCursor(no longer current)=%d again=%d", destroyed, DestroyCursor(static_cast<HCURSOR>(own_hand)));
    trace("DestroyCursor(shared)=%d still there: %s", DestroyCursor(static_cast<HCURSOR>(hand)), info_of(hand).c_str());

    trace("-- names that are none");
    // A resource is identified by type and name together. The number 1032 was loaded as a cursor
    // above, and here the same number is asked for as an icon; the next line swaps the types the
    // other way.
    trace("icon by the cursor's number=%d",
          LoadImageA(module(), MAKEINTRESOURCEA(1032), IMAGE_ICON, 0, 0, 0) != nullptr);
    trace("cursor by the icon's name=%d", LoadImageA(module(), "DEFAULT_ICON", IMAGE_CURSOR, 0, 0, 0) != nullptr);
    trace("missing name=%d", LoadImageA(module(), "NO_SUCH_ICON", IMAGE_ICON, 0, 0, LR_SHARED) != nullptr);
    trace("LoadCursorA(missing number)=%d", LoadCursorA(module(), MAKEINTRESOURCEA(7)) != nullptr);
}
