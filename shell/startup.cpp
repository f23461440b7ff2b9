// Preparing the process: OLE, the current directory, the hidden owner window, the window description.
#include <algorithm>
#include <functional>
#include <future>

#include "shell/description_reader.h"
#include "shell/shell.h"
#include "shell/shell_state.h"
#include "shell/shell_texts.h"

namespace {

const char hidden_owner_class[] = "XiaomianHiddenOwner";

// GBK lead bytes (0x81-0xFE) start two-byte characters whose second byte may itself be 0x5C ('\').
size_t last_backslash(const std::string& path) {
    size_t found = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (c == '\\') found = i;
    }
    return found;
}

void split_executable_path() {
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string full = path;
    size_t cut = last_backslash(full);
    // The name after the backslash is not needed: only the folder becomes the current directory.
    shell().executable_directory = cut == std::string::npos ? std::string() : full.substr(0, cut);
}

void create_hidden_owner_window() {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    if (!GetClassInfoA(instance, hidden_owner_class, &wc)) {
        wc = WNDCLASSA{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        wc.lpszClassName = hidden_owner_class;
        RegisterClassA(&wc);
    }
    // Failure is not reported: nothing in this program needs the window.
    shell().hidden_owner_window =
        CreateWindowExA(WS_EX_TOOLWINDOW, hidden_owner_class, "", 0, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

// The block's checksum (it reads the whole block, pictures and all), its structure, then what the kinds of its
// units can prepare for their creation.
std::unique_ptr<window_description> read_and_prepare(const program_definition& program) {
    if (!description_block_intact(program.description)) return nullptr;
    std::unique_ptr<window_description> description =
        read_intact_window_description(program.description, program.unit_kinds, program.handlers);
    if (description)
        for (const window_entry& window : description->windows)
            for (const unit_description& unit : window.units)
                if (unit.kind->prepare) unit.kind->prepare(window, unit);
    return description;
}

}  // namespace

void initialise_shell() {
    shell_state& s = shell();
    if (!s.ole_initialised) {
        OleInitialize(nullptr);
        s.ole_initialised = true;
    }
    split_executable_path();
    // With no folder (a bare name, or a file at the root) the call fails, as Windows' does for an empty path,
    // and the directory stays as it was; the result is ignored.
    SetCurrentDirectoryA(s.executable_directory.c_str());
    // Reading runs while the hidden owner window is made, which is when the display starts; where no thread can
    // be had it runs here instead.
    std::future<std::unique_ptr<window_description>> reading =
        std::async(std::launch::async | std::launch::deferred, read_and_prepare, std::cref(*s.program));
    create_hidden_owner_window();
    s.ui_thread = GetCurrentThreadId();
    s.description = reading.get();
    if (!s.description) fatal_error(text_description_unreadable);
}

void register_exit_routine(void (*routine)()) {
    auto& routines = shell().exit_routines;
    if (std::find(routines.begin(), routines.end(), routine) == routines.end()) routines.push_back(routine);
}
