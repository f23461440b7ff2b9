// What the layer keeps for each window class and each window.
#pragma once
#include <string>
#include <vector>

#include "platform/gdi/region_data.h"
#include "platform/surface.h"
#include "platform/types.h"

struct ClassObject {
    std::string name;
    std::string menu_name;  // a named menu; a numbered one stays in wc
    WNDCLASSA wc{};
    ATOM atom = 0;
};

struct WindowObject {
    HWND handle = nullptr;
    const ClassObject* cls = nullptr;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr;  // null for top-level windows
    HWND owner = nullptr;
    LONG_PTR id = 0;  // control identifier (children) or menu (top-level)
    LONG_PTR user_data = 0;
    std::vector<uint8_t> extra;  // the class's window extra bytes (cbWndExtra), zeroed
    std::string text;

    RECT window_rect{};          // parent's client coordinates; screen coordinates for top-level windows
    RECT client_rect{};          // same coordinates as window_rect
    RECT normal_rect{};          // window_rect when last neither iconic nor maximised: where restoring puts it back
    std::vector<HWND> children;  // z-order, topmost first

    bool has_shape = false;
    RegionData shape;  // window coordinates

    // What is owed to the window's painting, as Windows keeps it: the update region in window
    // coordinates (the frame included), whether WM_NCPAINT and WM_ERASEBKGND are still to be sent, whether
    // an erase was answered 0 (BeginPaint then reports fErase), and an internal paint asked for.
    RegionData update;
    bool frame_pending = false;
    bool erase_pending = false;
    bool erase_refused = false;
    bool internal_paint = false;

    HICON icon_big = nullptr;
    HICON icon_small = nullptr;

    // Top-level windows only: the native surface and the client pixels composed for it, in the display's
    // own memory where it lends it (nothing is then copied to show them), else in the layer's.
    uint32_t native_surface = 0;
    Surface own_pixels;
    Surface* lent_pixels = nullptr;
    Surface& pixels() { return lent_pixels ? *lent_pixels : own_pixels; }
    std::vector<RECT> dirty;  // client rectangles drawn since the last present

    bool destroying = false;

    bool is_child() const { return (style & 0x40000000u) != 0; }      // WS_CHILD
    bool is_iconic() const { return (style & 0x20000000u) != 0; }     // WS_MINIMIZE
    bool is_maximized() const { return (style & 0x01000000u) != 0; }  // WS_MAXIMIZE
    bool restores_maximized = false;  // minimised from maximised: restoring maximises it again
};
