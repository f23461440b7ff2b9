// Runs the whole program on the headless screen in a child process, driven by injected input, and
// brings back what a user or the system would see: exit code, message boxes, opened addresses, and
// whatever the steps chose to record.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/win32.h"
#include "shell/event_record.h"
#include "shell/loaded_window.h"

struct scenario_setup {
    SIZE screen{1920, 1080};
    FrameExtents extents{};
    std::vector<uint8_t> description;           // empty: the compiled-in block
    std::vector<handler_entry> extra_handlers;  // resolvable besides the program's own
    std::function<void()> before_start;         // in the child, before the program starts
    std::function<void()> on_poll;              // in the child, whenever the layer only polls
};

class scenario_context {
public:
    HeadlessDisplay& screen() { return headless(); }
    void record(const std::string& key, const std::string& value);
    void record(const std::string& key, long long value) { record(key, std::to_string(value)); }
    HWND main_window() const;                                // the program's top-level window with a caption, or null
    std::span<const loaded_unit> main_window_units() const;  // as loaded, the window's own first
    HWND unit_window(uint32_t unit_id) const;                // the window of one of them, or null
    POINT client_origin() const;                             // screen position of the main window's client area
    uint32_t main_surface() const;
    // Moves to and clicks a point given in the main window's client coordinates.
    void click_client(int x, int y, int button = 0);
    void move_client(int x, int y);
    // The main window's client area as presented on the screen, 0x00RRGGBB per pixel.
    uint32_t client_pixel(int x, int y) const;
    // The message box showing, or null; its OK button's rectangle on the screen.
    HWND message_box() const;
    RECT ok_button_on_screen() const;
};

using scenario_step = std::function<void(scenario_context&)>;

// A message box as the program's windows see it: its title, its text control, whether it has an icon.
struct recorded_box {
    std::string caption_utf8;
    std::string text_utf8;
    bool has_icon = false;
};

struct scenario_result {
    int exit_code = -1;  // 255 for the program's −1
    std::vector<std::pair<std::string, std::string>> records;
    std::vector<recorded_box> boxes;
    std::vector<std::string> opened;
    int exit_routine_runs = 0;

    std::string get(const std::string& key) const;  // the last value recorded under key
    long long number(const std::string& key) const { return std::stoll(get(key)); }
    std::vector<std::string> all(const std::string& key) const;
};

// Each step runs when the program waits for input; with no steps left the child ends with code 98.
scenario_result run_scenario(const scenario_setup& setup, std::vector<scenario_step> steps);
inline scenario_result run_scenario(std::vector<scenario_step> steps) { return run_scenario({}, std::move(steps)); }

// Handlers a test binds in a modified description; each call is recorded as "probe" with the event.
handler_result probe_handler(const event_record& record);
handler_entry probe_entry();

constexpr int exit_code_idle_exhausted = 98;
