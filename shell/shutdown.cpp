// Ending the process: the normal end after the loop, and fatal_error's box and exit code -1.
#include "shell/shutdown.h"

#include <optional>
#include <string>

#include "shell/shell.h"
#include "shell/shell_state.h"
#include "shell/shell_texts.h"
#include "shell/wide_text.h"

namespace {

// What both ends release: the description, the hidden owner window and OLE.
void release_shell_resources() {
    shell_state& s = shell();
    s.description.reset();
    if (s.hidden_owner_window && IsWindow(s.hidden_owner_window)) DestroyWindow(s.hidden_owner_window);
    s.hidden_owner_window = nullptr;
    if (s.ole_initialised) {
        OleUninitialize();
        s.ole_initialised = false;
    }
}

// The gate is raised and never lowered again: no handler runs from here on.
void close_event_gate() { shell().event_gate += 1; }

}  // namespace

void normal_end(int quit_code) {
    shell_state& s = shell();
    close_event_gate();
    s.windows.clear();
    s.description.reset();
    // Nothing here may outlive ExitProcess on the stack: the list is run and emptied in place.
    for (size_t i = 0; i < s.exit_routines.size(); ++i) s.exit_routines[i]();
    s.exit_routines.clear();
    s.exit_routines.shrink_to_fit();
    release_shell_resources();
    ExitProcess(UINT(quit_code));
}

void fatal_error(const char* message) {
    close_event_gate();
    {
        const std::string text =
            std::string(text_runtime_error) + "\r\n\r\n" + text_error_message_label + message + "\r\n";
        std::optional<wide_text> wide = wide_from_gbk(text.c_str());
        std::optional<wide_text> caption = wide_from_gbk(text_error_caption);
        // Texts the system could not convert go through the ANSI call instead, rather than as an empty box.
        if (wide && caption)
            MessageBoxW(nullptr, wide->c_str(), caption->c_str(), MB_ICONERROR | MB_OK);
        else
            MessageBoxA(nullptr, text.c_str(), text_error_caption, MB_ICONERROR | MB_OK);
    }
    shell_state& s = shell();
    s.exit_routines.clear();
    s.exit_routines.shrink_to_fit();
    release_shell_resources();
    ExitProcess(UINT(-1));
}
