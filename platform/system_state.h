// The layer's one system state: windows, classes, the queue, focus, capture, keys, colours.
#pragma once
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display.h"
#include "platform/window_object.h"

struct ClickRecord {
    HWND hwnd = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT pt{0, 0};
};

struct SystemState {
    std::unordered_map<uintptr_t, std::unique_ptr<WindowObject>> windows;
    uintptr_t next_window = 0x10000;  // the desktop's handle; windows get the ones after it
    std::vector<HWND> top_levels;  // z-order, topmost first
    std::vector<std::unique_ptr<ClassObject>> classes;
    ATOM next_atom = 0xC000;

    std::deque<MSG> posted;
    bool quit_posted = false;
    int quit_code = 0;
    std::deque<RawInput> raw_input;
    DWORD message_time = 0;
    POINT message_pos{0, 0};

    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    bool app_active = false;
    BYTE key_state[256]{};
    POINT cursor_pos{-1, -1};
    HCURSOR cursor = nullptr;
    ClickRecord last_click;
    bool mouse_moved = false;  // a move is owed to the window under the pointer (after capture ends)

    COLORREF sys_colours[32]{};
    bool sys_colours_set = false;
};

SystemState& sys();
WindowObject* window_object(HWND hwnd);
HWND desktop_window();  // null for a handle that is not (or no longer) a window
