// The logging window class shared by the probes.
#include "tests/conformance/logging_window.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

MessageHook message_hook = nullptr;
std::set<UINT> left_out;
std::set<UINT> held_back;
std::string held_back_lines;
std::string next_window_name;
bool tracing = true;

const char* message_name(UINT m) {
    switch (m) {
    case WM_NCCREATE: return "WM_NCCREATE";
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_NCDESTROY: return "WM_NCDESTROY";
    case WM_MOVE: return "WM_MOVE";
    case WM_SIZE: return "WM_SIZE";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_NCACTIVATE: return "WM_NCACTIVATE";
    case WM_ACTIVATEAPP: return "WM_ACTIVATEAPP";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_ENABLE: return "WM_ENABLE";
    case WM_SETTEXT: return "WM_SETTEXT";
    case WM_GETTEXT: return "WM_GETTEXT";
    case WM_GETTEXTLENGTH: return "WM_GETTEXTLENGTH";
    case WM_PAINT: return "WM_PAINT";
    case WM_CLOSE: return "WM_CLOSE";
    case WM_QUERYOPEN: return "WM_QUERYOPEN";
    case WM_QUERYENDSESSION: return "WM_QUERYENDSESSION";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_NCPAINT: return "WM_NCPAINT";
    case WM_SYSCOLORCHANGE: return "WM_SYSCOLORCHANGE";
    case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
    case WM_CANCELMODE: return "WM_CANCELMODE";
    case WM_SETCURSOR: return "WM_SETCURSOR";
    case WM_MOUSEACTIVATE: return "WM_MOUSEACTIVATE";
    case WM_WINDOWPOSCHANGING: return "WM_WINDOWPOSCHANGING";
    case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
    case WM_SETFONT: return "WM_SETFONT";
    case WM_GETFONT: return "WM_GETFONT";
    case WM_SETICON: return "WM_SETICON";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP: return "WM_SYSKEYUP";
    case WM_SYSCHAR: return "WM_SYSCHAR";
    case WM_SYSCOMMAND: return "WM_SYSCOMMAND";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
    case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
    case WM_CONTEXTMENU: return "WM_CONTEXTMENU";
    case WM_PARENTNOTIFY: return "WM_PARENTNOTIFY";
    case WM_CAPTURECHANGED: return "WM_CAPTURECHANGED";
    case WM_USER: return "WM_USER";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_GETDLGCODE: return "WM_GETDLGCODE";
    case BM_GETCHECK: return "BM_GETCHECK";
    case BM_GETSTATE: return "BM_GETSTATE";
    case BM_SETSTATE: return "BM_SETSTATE";
    case BM_SETSTYLE: return "BM_SETSTYLE";
    case STM_SETICON: return "STM_SETICON";
    default: return nullptr;
    }
}

// The parameters worth comparing, decoded per message.
std::string parameters(UINT m, WPARAM wp, LPARAM lp) {
    char text[256];
    switch (m) {
    case WM_MOVE:
    case WM_SIZE:
        std::snprintf(text, sizeof text, "%u %d,%d", unsigned(wp), int(short(LOWORD(lp))), int(short(HIWORD(lp))));
        return text;
    case WM_ACTIVATE:
        std::snprintf(text, sizeof text, "%u min=%u other=%s", unsigned(LOWORD(wp)), unsigned(HIWORD(wp)),
                      handle_name(reinterpret_cast<HWND>(lp)).c_str());
        return text;
    case WM_NCACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_ENABLE: std::snprintf(text, sizeof text, "%u", unsigned(wp)); return text;
    case WM_SHOWWINDOW: std::snprintf(text, sizeof text, "%u %ld", unsigned(wp), long(lp)); return text;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return handle_name(reinterpret_cast<HWND>(wp));
    case WM_CAPTURECHANGED: return handle_name(reinterpret_cast<HWND>(lp));
    case WM_SETTEXT: return lp ? std::string("\"") + reinterpret_cast<const char*>(lp) + "\"" : "null";
    case WM_PARENTNOTIFY: {
        UINT event = LOWORD(wp);
        // A child's creation and destruction name the child; its button presses give the point.
        std::string child = (event == WM_CREATE || event == WM_DESTROY)
                                ? handle_name(reinterpret_cast<HWND>(lp))
                                : std::to_string(short(LOWORD(lp))) + "," + std::to_string(short(HIWORD(lp)));
        std::snprintf(text, sizeof text, "%s id=%u %s", message_name(event) ? message_name(event) : "?",
                      unsigned(HIWORD(wp)), child.c_str());
        return text;
    }
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
        const WINDOWPOS* p = reinterpret_cast<const WINDOWPOS*>(lp);
        HWND after = p->hwndInsertAfter;
        std::string after_name = after == HWND_BOTTOM      ? "BOTTOM"
                                 : after == HWND_TOPMOST   ? "TOPMOST"
                                 : after == HWND_NOTOPMOST ? "NOTOPMOST"
                                                           : handle_name(after);
        std::snprintf(text, sizeof text, "after=%s %d,%d %dx%d flags=%04x", after_name.c_str(), p->x, p->y, p->cx,
                      p->cy, p->flags);
        return text;
    }
    case WM_ERASEBKGND: {
        // The DC's handle differs from run to run; what it may draw on does not.
        RECT box{-1, -1, -1, -1};
        int kind = GetClipBox(reinterpret_cast<HDC>(wp), &box);
        std::snprintf(text, sizeof text, "dc=%s clip=%d %s", wp ? "yes" : "0", kind, rect_text(box).c_str());
        return text;
    }
    case WM_NCPAINT: return wp == 1 ? "whole" : "region";
    case WM_SYSCOMMAND: std::snprintf(text, sizeof text, "%04x", unsigned(wp & 0xFFF0)); return text;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        std::snprintf(text, sizeof text, "keys=%u %d,%d", unsigned(wp), int(short(LOWORD(lp))), int(short(HIWORD(lp))));
        return text;
    case WM_MOUSEWHEEL:
        std::snprintf(text, sizeof text, "keys=%u delta=%d %d,%d", unsigned(LOWORD(wp)), int(short(HIWORD(wp))),
                      int(short(LOWORD(lp))), int(short(HIWORD(lp))));
        return text;
    case WM_CONTEXTMENU:
        std::snprintf(text, sizeof text, "%s %d,%d", handle_name(reinterpret_cast<HWND>(wp)).c_str(),
                      int(short(LOWORD(lp))), int(short(HIWORD(lp))));
        return text;
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE: {
        const char* mouse = message_name(HIWORD(lp));
        std::snprintf(text, sizeof text, "%s hit=%d %s", handle_name(reinterpret_cast<HWND>(wp)).c_str(),
                      int(short(LOWORD(lp))), mouse ? mouse : std::to_string(HIWORD(lp)).c_str());
        return text;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        std::snprintf(text, sizeof text, "%u %08lx", unsigned(wp), static_cast<unsigned long>(lp));
        return text;
    case WM_USER:
    case BM_SETSTATE:
    case BM_SETSTYLE: std::snprintf(text, sizeof text, "%u %ld", unsigned(wp), long(lp)); return text;
    case WM_COMMAND:
        std::snprintf(text, sizeof text, "id=%u code=%u %s", unsigned(LOWORD(wp)), unsigned(HIWORD(wp)),
                      handle_name(reinterpret_cast<HWND>(lp)).c_str());
        return text;
    default: return "";
    }
}

}  // namespace

void set_message_hook(MessageHook hook) { message_hook = hook; }
void leave_out_message(UINT message) { left_out.insert(message); }
void set_message_tracing(bool on) { tracing = on; }

void hold_back_messages(std::initializer_list<UINT> messages) { held_back.insert(messages); }

std::string take_held_back() {
    held_back.clear();
    std::string lines;
    lines.swap(held_back_lines);
    return lines;
}

namespace {

void trace_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    const char* name = tracing ? message_name(message) : nullptr;
    if (name && held_back.count(message)) {
        if (!held_back_lines.empty()) held_back_lines += "; ";
        held_back_lines += handle_name(hwnd) + " " + name + " " + parameters(message, wparam, lparam);
    } else if (name && !left_out.count(message)) {
        trace("%s %s %s", handle_name(hwnd).c_str(), name, parameters(message, wparam, lparam).c_str());
    }
}

std::map<HWND, WNDPROC> own_procedures;  // of the windows traced by trace_messages_of

LRESULT CALLBACK traced_control_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    WNDPROC own = own_procedures[hwnd];
    trace_message(hwnd, message, wparam, lparam);
    ++trace_depth;
    LRESULT result = CallWindowProcA(own, hwnd, message, wparam, lparam);
    --trace_depth;
    if (message == WM_NCDESTROY) {
        own_procedures.erase(hwnd);
        forget_handle(hwnd);
    }
    return result;
}

}  // namespace

void trace_messages_of(HWND hwnd, const char* name) {
    name_handle(hwnd, name);
    own_procedures[hwnd] = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(traced_control_proc));
}

LRESULT CALLBACK logging_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE && handle_name(hwnd) == "?") name_handle(hwnd, next_window_name);
    trace_message(hwnd, message, wparam, lparam);
    ++trace_depth;
    LRESULT result = 0;
    if (!(message_hook && message_hook(hwnd, message, wparam, lparam, &result)))
        result = DefWindowProcA(hwnd, message, wparam, lparam);
    --trace_depth;
    if (message == WM_NCDESTROY) forget_handle(hwnd);
    return result;
}

const char* logging_class() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = logging_proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        wc.lpszClassName = "Logged";
        registered = RegisterClassA(&wc) != 0;
    }
    return "Logged";
}

HWND make_window_of_class(const char* class_name, const char* name, DWORD ex_style, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU menu) {
    next_window_name = name;
    HWND hwnd = CreateWindowExA(ex_style, class_name, name, style, x, y, width, height, parent, menu,
                                GetModuleHandleA(nullptr), nullptr);
    if (hwnd) name_handle(hwnd, name);
    return hwnd;
}

HWND make_window(const char* name, DWORD ex_style, DWORD style, int x, int y, int width, int height, HWND parent,
                 HMENU menu) {
    return make_window_of_class(logging_class(), name, ex_style, style, x, y, width, height, parent, menu);
}

void pump_messages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}
