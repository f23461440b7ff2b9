// The trace every probe prints, and the main that runs a probe.
#include "tests/conformance/probe_trace.h"

#include <cstdarg>
#include <cstdio>
#include <map>

#ifndef _WIN32
#include "platform/headless/headless_display.h"
#endif

int trace_depth = 0;

namespace {

std::map<const void*, std::string>& names() {
    static std::map<const void*, std::string> table;
    return table;
}

std::string* gathering = nullptr;  // where lines go instead of the output while a sequence is gathered

void vtrace(const char* prefix, const char* format, va_list args) {
    char body[1024];
    std::vsnprintf(body, sizeof body, format, args);
    if (gathering) {
        if (!gathering->empty()) *gathering += " | ";
        *gathering += body;
        return;
    }
    std::printf("%s%*s%s\n", prefix, trace_depth * 2, "", body);
    // A crash must not lose the lines before it.
    std::fflush(stdout);
}

}  // namespace

void trace(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vtrace("", format, args);
    va_end(args);
}

void trace_excluded(const char* reason, const char* format, ...) {
    std::string prefix = std::string("excluded[") + reason + "] ";
    va_list args;
    va_start(args, format);
    vtrace(prefix.c_str(), format, args);
    va_end(args);
}

void trace_excluded_sequence(const char* reason, void (*run)()) {
    std::string lines;
    gathering = &lines;
    run();
    gathering = nullptr;
    trace_excluded(reason, "%s", lines.c_str());
}

void name_handle(const void* handle, const std::string& name) { names()[handle] = name; }
void forget_handle(const void* handle) { names().erase(handle); }

std::string handle_name(const void* handle) {
    if (!handle) return "0";
    auto it = names().find(handle);
    return it == names().end() ? "?" : it->second;
}

std::string rect_text(const RECT& r) {
    char text[80];
    std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", long(r.left), long(r.top), long(r.right), long(r.bottom));
    return text;
}

std::string rect_of(HWND hwnd) {
    RECT r{-1, -1, -1, -1};
    BOOL ok = GetWindowRect(hwnd, &r);
    return ok ? rect_text(r) : "failed";
}

std::string client_of(HWND hwnd) {
    RECT r{-1, -1, -1, -1};
    BOOL ok = GetClientRect(hwnd, &r);
    return ok ? rect_text(r) : "failed";
}

std::string z_order(HWND any_sibling) {
    std::string order = "z-order:";
    for (HWND hwnd = GetWindow(any_sibling, GW_HWNDFIRST); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
        if (handle_name(hwnd) != "?") order += " " + handle_name(hwnd);
    return order;
}

std::string relative(HWND hwnd) { return hwnd && hwnd == GetDesktopWindow() ? "desktop" : handle_name(hwnd); }

void trace_relations(HWND hwnd) {
    trace("%s: parent=%s ga_parent=%s root=%s rootowner=%s owner=%s hwndparent=%s", handle_name(hwnd).c_str(),
          relative(GetParent(hwnd)).c_str(), relative(GetAncestor(hwnd, GA_PARENT)).c_str(),
          relative(GetAncestor(hwnd, GA_ROOT)).c_str(), relative(GetAncestor(hwnd, GA_ROOTOWNER)).c_str(),
          relative(GetWindow(hwnd, GW_OWNER)).c_str(),
          relative(reinterpret_cast<HWND>(GetWindowLongPtrA(hwnd, GWLP_HWNDPARENT))).c_str());
}

std::string focus_state() {
    return "focus=" + handle_name(GetFocus()) + " active=" + handle_name(GetActiveWindow()) +
           " capture=" + handle_name(GetCapture());
}

void trace_update_rect(HWND hwnd) {
    RECT r{-1, -1, -1, -1};
    BOOL any = GetUpdateRect(hwnd, &r, FALSE);
    trace("GetUpdateRect(%s)=%d %s", handle_name(hwnd).c_str(), any, rect_text(r).c_str());
}

int main() {
#ifndef _WIN32
    // The layer's screen as large as the Wine session's Xvfb (tests/e2e_wine/wine_session.py), so that
    // what fills or lies along the screen compares.
    headless().set_screen_size(SIZE{1280, 1024});
#endif
    run_probe();
    trace("end");
    return 0;
}
