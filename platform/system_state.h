// The layer's one system state: every handle table, classes, the queue, focus, capture, keys, colours,
// OLE's nesting and the hooks run at exit.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/constants.h"
#include "platform/display.h"
#include "platform/gdi/gdi_object.h"
#include "platform/handle_table.h"
#include "platform/user/icon_object.h"
#include "platform/user/input_queue.h"
#include "platform/kernel/process_exit.h"
#include "platform/user/window_object.h"

struct ClickRecord {
    HWND hwnd = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT pt{0, 0};
};

// The system colours by COLOR_ index, as Windows 10 has them by default.
inline constexpr std::array<COLORREF, 32> windows10_system_colours{
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0, 0x000000,
};

struct SystemState {
    HandleTable<WindowObject> windows{HandleKind::window};
    std::vector<HWND> top_levels;  // z-order, topmost first
    std::vector<std::unique_ptr<ClassObject>> classes;
    ATOM next_atom = 0xC000;

    std::deque<MSG> posted;
    bool quit_posted = false;
    int quit_code = 0;
    std::deque<QueuedInput> raw_input;
    std::optional<MSG> pending_input;  // converted from raw input, waiting to be taken
    int pending_state_key = 0;         // the key whose state the pending input changes
    DWORD message_time = 0;
    POINT message_pos{0, 0};

    HWND capture = nullptr;
    HWND focus = nullptr;
    HWND active = nullptr;
    bool app_active = false;
    BYTE key_state[256]{};     // as of the message last taken
    BYTE async_keys[256]{};    // as the raw input reported it, ahead of key_state
    POINT cursor_pos{-1, -1};  // as of the raw input that arrived last
    bool alt_alone = false;    // Alt went down as a system key and no other key made one since
    HCURSOR cursor = nullptr;
    ClickRecord last_click;
    bool mouse_moved = false;     // a move is owed to the window under the pointer (after capture ends)
    bool menu_key_alone = false;  // the default procedure saw Alt go down, then no other system key nor release

    // Set from the start, so that reading them is only a read, from any thread.
    std::array<COLORREF, 32> sys_colours = windows10_system_colours;

    HandleTable<GdiObject> gdi_objects{HandleKind::gdi_object};
    HBRUSH sys_colour_brushes[32]{};                // stock objects, refilled when their colour changes
    HGDIOBJ stock_objects[DEFAULT_GUI_FONT + 1]{};  // made on first use
    HGDIOBJ default_memory_bitmap = nullptr;

    HandleTable<IconObject> icons{HandleKind::icon};
    std::unordered_map<unsigned, HICON> system_cursors;
    std::unordered_map<unsigned, HICON> system_icons;
    // Shared loads of the program's own images: (cursor, resource name, width, height) to one handle.
    std::map<std::tuple<bool, std::string, int, int>, HICON> shared_images;

    int ole_depth = 0;
    std::vector<ProcessExitHook> process_exit_hooks;
};

SystemState& sys();
WindowObject* window_object(HWND hwnd);  // null for a handle that is not (or no longer) a window
HWND desktop_window();                   // GetDesktopWindow's handle, which is no window of the layer's
