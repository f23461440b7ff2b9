// Runs the whole program on the headless screen in a child process, driven by injected input.
#include "tests/support/scenario.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/text/font_realise.h"
#include "platform/kernel/gbk.h"
#include "platform/kernel/process_exit.h"
#include "platform/system_state.h"
#include "shell/shell.h"
#include "ui/program.h"

namespace {

// Child-side state: one scenario per child process.
int result_fd = -1;
std::vector<std::pair<std::string, std::string>> child_records;
std::vector<uint8_t> child_description;
std::vector<handler_entry> child_handlers;
program_definition child_program;
int exit_routine_count = 0;
std::vector<HWND> seen_boxes;
std::vector<recorded_box> child_boxes;

std::string window_text_utf8(HWND hwnd) {
    std::string text(size_t(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(size_t(GetWindowTextA(hwnd, text.data(), int(text.size()))));
    return gbk_to_utf8(text).value();
}

// The control with this id among a window's children of a class, or null.
HWND child_control(HWND parent, const char* cls, int id) {
    for (HWND c = FindWindowExA(parent, nullptr, cls, nullptr); c; c = FindWindowExA(parent, c, cls, nullptr))
        if (GetDlgCtrlID(c) == id) return c;
    return nullptr;
}

HWND showing_box() {
    HWND w = nullptr;
    while ((w = FindWindowExA(nullptr, w, "#32770", nullptr)))
        if (IsWindowVisible(w)) return w;
    return nullptr;
}

// A box is up only while its own loop waits for input, which is when steps run: each is noted there.
void note_showing_box() {
    HWND box = showing_box();
    if (!box || std::find(seen_boxes.begin(), seen_boxes.end(), box) != seen_boxes.end()) return;
    seen_boxes.push_back(box);
    child_boxes.push_back(recorded_box{window_text_utf8(box), window_text_utf8(child_control(box, "Static", 0xFFFF)),
                                       child_control(box, "Static", 0x440) != nullptr});
}

void write_field(std::string& out, const std::string& s) {
    uint32_t n = uint32_t(s.size());
    out.append(reinterpret_cast<const char*>(&n), 4);
    out += s;
}

void write_results() {
    if (result_fd < 0) return;
    std::string out;
    auto pair = [&](const std::string& k, const std::string& v) {
        write_field(out, k);
        write_field(out, v);
    };
    for (const auto& [k, v] : child_records) pair("r:" + k, v);
    for (const auto& box : child_boxes) {
        pair("box.caption", box.caption_utf8);
        pair("box.text", box.text_utf8);
        pair("box.icon", std::to_string(box.has_icon));
    }
    for (const auto& a : headless().opened_addresses()) pair("open", a);
    pair("exit_routine_runs", std::to_string(exit_routine_count));
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = write(result_fd, out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    close(result_fd);
    result_fd = -1;
}

void on_exit(UINT) {
    write_results();
    // The process ends with _exit, so static destructors do not run: the fonts, and fontconfig's
    // configuration (which holds a little unreachable memory of its own until released), are let go
    // here, so leak checkers see only the program's own.
    release_realised_fonts();
#if defined(__SANITIZE_ADDRESS__)
    // Past LeakSanitizer's own check too: ask for it here; a leak fails the run.
    __lsan_do_leak_check();
#endif
}
void count_exit_routine() { ++exit_routine_count; }

[[noreturn]] void run_child(const scenario_setup& setup, std::vector<scenario_step> steps) {
    HeadlessDisplay& screen = headless();
    screen.set_screen_size(setup.screen);
    screen.set_frame_extents(setup.extents);
    add_process_exit_hook(on_exit);
    auto context = std::make_shared<scenario_context>();
    for (auto& step : steps)
        screen.add_step([context, step] {
            note_showing_box();
            step(*context);
        });
    screen.set_idle_exhausted([] {
        note_showing_box();
        write_results();
        std::_Exit(exit_code_idle_exhausted);
    });
    if (setup.on_poll) screen.set_poll_hook(setup.on_poll);
    // The program as it is, with the scenario's description and handlers in place of its own.
    child_program = xiaomian_program();
    if (!setup.description.empty()) {
        child_description = setup.description;
        child_program.description = child_description;
    }
    if (!setup.extra_handlers.empty()) {
        child_handlers.assign(child_program.handlers.begin(), child_program.handlers.end());
        child_handlers.insert(child_handlers.end(), setup.extra_handlers.begin(), setup.extra_handlers.end());
        child_program.handlers = child_handlers;
    }
    register_exit_routine(count_exit_routine);
    if (setup.before_start) setup.before_start();
    // What escapes the program ends the child as it ends the program, not inside GoogleTest's catch.
    try {
        run_program(child_program);
    } catch (...) {
        std::terminate();
    }
}

std::string read_all(int fd) {
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, size_t(n));
    }
    return data;
}

bool read_field(const std::string& data, size_t& pos, std::string& out) {
    if (data.size() - pos < 4) return false;
    uint32_t n;
    std::memcpy(&n, data.data() + pos, 4);
    pos += 4;
    if (data.size() - pos < n) return false;
    out = data.substr(pos, n);
    pos += n;
    return true;
}

scenario_result parse_results(const std::string& data) {
    scenario_result result;
    size_t pos = 0;
    std::string key, value;
    while (read_field(data, pos, key) && read_field(data, pos, value)) {
        if (key.rfind("r:", 0) == 0) {
            result.records.emplace_back(key.substr(2), value);
        } else if (key == "box.caption") {
            result.boxes.push_back(recorded_box{value, "", false});
        } else if (key == "box.text" && !result.boxes.empty()) {
            result.boxes.back().text_utf8 = value;
        } else if (key == "box.icon" && !result.boxes.empty()) {
            result.boxes.back().has_icon = value == "1";
        } else if (key == "open") {
            result.opened.push_back(value);
        } else if (key == "exit_routine_runs") {
            result.exit_routine_runs = std::stoi(value);
        }
    }
    return result;
}

}  // namespace

void scenario_context::record(const std::string& key, const std::string& value) {
    child_records.emplace_back(key, value);
}

HWND scenario_context::main_window() const { return FindWindowExA(nullptr, nullptr, "XiaomianFrame", nullptr); }

std::span<const loaded_unit> scenario_context::main_window_units() const { return window_units(main_window()); }

HWND scenario_context::unit_window(uint32_t unit_id) const {
    for (const loaded_unit& u : main_window_units())
        if (u.unit->id == unit_id) return u.hwnd;
    return nullptr;
}

POINT scenario_context::client_origin() const {
    POINT p{0, 0};
    ClientToScreen(main_window(), &p);
    return p;
}

uint32_t scenario_context::main_surface() const {
    WindowObject* w = window_object(main_window());
    return w ? w->native_surface : 0;
}

void scenario_context::click_client(int x, int y, int button) {
    POINT o = client_origin();
    headless().click(o.x + x, o.y + y, button);
}

void scenario_context::move_client(int x, int y) {
    POINT o = client_origin();
    headless().move_to(o.x + x, o.y + y);
}

uint32_t scenario_context::client_pixel(int x, int y) const {
    POINT o = client_origin();
    Surface screen = headless().framebuffer();
    return screen.at(o.x + x, o.y + y) & 0xFFFFFFu;
}

HWND scenario_context::message_box() const { return showing_box(); }

RECT scenario_context::ok_button_on_screen() const {
    RECT r{};
    GetWindowRect(child_control(showing_box(), "Button", IDOK), &r);
    return r;
}

std::string scenario_result::get(const std::string& key) const {
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->first == key) return it->second;
    return {};
}

std::vector<std::string> scenario_result::all(const std::string& key) const {
    std::vector<std::string> values;
    for (const auto& [k, v] : records)
        if (k == key) values.push_back(v);
    return values;
}

scenario_result run_scenario(const scenario_setup& setup, std::vector<scenario_step> steps) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(nullptr);  // or the child would write the parent's buffered output a second time
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        result_fd = fds[1];
        run_child(setup, std::move(steps));
    }
    close(fds[1]);
    std::string data = read_all(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    scenario_result result = parse_results(data);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

handler_result probe_handler(const event_record& record) {
    std::string value = std::to_string(record.event) + ":" + std::to_string(record.unit_id);
    for (int i = 0; i < record.argument_count; ++i) value += ":" + std::to_string(record.arguments[i]);
    child_records.emplace_back("probe", value);
    return no_value();
}

handler_entry probe_entry() { return handler_entry{"test_probe", probe_handler}; }
