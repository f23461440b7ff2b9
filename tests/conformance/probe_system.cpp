// The system around the windows: module and directory, thread and clock, OLE's nesting, metrics
// and colours (and a colour change reaching the windows), key and cursor state, system cursors
// and icons, and the default window procedure's own answers.
#include "tests/conformance/logging_window.h"

#include <cstring>

namespace {

// The executable's name without its directory or extension, so both builds print the same.
std::string module_stem(const char* path) {
    // Cuts at the last backslash, or keeps the whole string if there is none. The ending must be
    // exactly ".exe" in lower case with something before it: "C:\dir\probe.exe" gives "probe",
    // while ".exe" alone stays.
    std::string p = path;
    size_t slash = p.find_last_of('\\');
    if (slash != std::string::npos) p = p.substr(slash + 1);
    if (p.size() > 4 && p.compare(p.size() - 4, 4, ".exe") == 0) p.resize(p.size() - 4);
    return p;
}

// The value prints with blue first and red last, as a COLORREF holds them: RGB(1, 2, 3) appears as
// 030201.
void colour(const char* name, int index) {
    trace_excluded("Wine's default colour scheme is not Windows 10's, which the layer keeps", "GetSysColor(%s)=%06lx",
                   name, static_cast<unsigned long>(GetSysColor(index)));
}

}  // namespace

void run_probe() {
    trace("-- module, directory, thread, clock");
    char path[512];
    // The length returned does not count the terminator, so it equals strlen as long as the path
    // fits into the buffer.
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    trace("GetModuleFileNameA length matches=%d stem=%s", length == std::strlen(path), module_stem(path).c_str());
    char small[16];
    // The filler and the zero in the last byte keep strlen within the array even if the call
    // writes no terminator. With a size of 5, a terminated name measures 4 and an unterminated one
    // runs on through the filler to 15.
    std::memset(small, 'x', sizeof small - 1);
    small[sizeof small - 1] = '\0';
    length = GetModuleFileNameA(nullptr, small, 5);
    trace_excluded("Wine leaves a truncated name unterminated, as Windows XP did; Windows terminates it (documented)",
                   "truncated: %lu terminated at %u", static_cast<unsigned long>(length), unsigned(std::strlen(small)));
    trace("GetModuleHandleA(0) nonzero=%d", GetModuleHandleA(nullptr) != nullptr);
    // Asked with no buffer, the call returns the size needed with the terminator; when it succeeds
    // it returns the length without it, hence the difference of one.
    DWORD needed = GetCurrentDirectoryA(0, nullptr);
    char directory[512];
    DWORD written = GetCurrentDirectoryA(sizeof directory, directory);
    trace("GetCurrentDirectoryA needs one more than it writes=%d", needed == written + 1);
    // Setting the directory the process is already in tests success without moving it.
    trace("SetCurrentDirectoryA(current)=%d missing=%d null=%d", SetCurrentDirectoryA(directory),
          SetCurrentDirectoryA("no-such-directory"), SetCurrentDirectoryA(nullptr));
    trace("GetCurrentThreadId nonzero=%d", GetCurrentThreadId() != 0);
    DWORD before = GetTickCount();
    trace("GetTickCount does not go back=%d", GetTickCount() >= before);
    // OLE counts its initialisations on a thread. The second call reports S_FALSE, printed as 1,
    // which is still a success and has to be matched by an OleUninitialize of its own.
    HRESULT first = OleInitialize(nullptr);
    HRESULT second = OleInitialize(nullptr);
    trace("OleInitialize=%ld again=%ld", long(first), long(second));
    OleUninitialize();
    OleUninitialize();

    trace("-- metrics");
    // A client rectangle starts at 0,0, so its right and bottom are the width and height and can
    // be compared with the screen metrics directly.
    trace("screen is the desktop's client=%d", [] {
        RECT desktop{};
        GetClientRect(GetDesktopWindow(), &desktop);
        return desktop.right == GetSystemMetrics(SM_CXSCREEN) && desktop.bottom == GetSystemMetrics(SM_CYSCREEN);
    }());
    trace("icon %dx%d small %dx%d cursor %dx%d double click %dx%d border %dx%d edge %dx%d", GetSystemMetrics(SM_CXICON),
          GetSystemMetrics(SM_CYICON), GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
          GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR), GetSystemMetrics(SM_CXDOUBLECLK),
          GetSystemMetrics(SM_CYDOUBLECLK), GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER),
          GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    trace("GetDoubleClickTime=%u", GetDoubleClickTime());

    trace("-- colours");
    colour("WINDOW", COLOR_WINDOW);
    colour("WINDOWTEXT", COLOR_WINDOWTEXT);
    colour("BTNFACE", COLOR_BTNFACE);
    colour("BTNTEXT", COLOR_BTNTEXT);
    colour("GRAYTEXT", COLOR_GRAYTEXT);
    // The windows are made before the colour is changed, so that they are there to hear of it.
    HWND w = make_window("W", 0, WS_POPUP, 0, 0, 10, 10);
    HWND child = make_window("C", 0, WS_CHILD, 0, 0, 5, 5, w);
    INT element = COLOR_BTNFACE;
    // SetSysColors reaches beyond this process, so the old colour is read before the change and
    // put back below.
    COLORREF saved = GetSysColor(COLOR_BTNFACE);
    COLORREF changed = RGB(1, 2, 3);
    // The two pointers are arrays that run in parallel, here of one entry each: the element and
    // its new colour.
    trace("SetSysColors=%d", SetSysColors(1, &element, &changed));
    trace("GetSysColor(BTNFACE)=%06lx", static_cast<unsigned long>(GetSysColor(COLOR_BTNFACE)));
    // The brush belongs to the system, so it is looked at but not deleted.
    LOGBRUSH lb{};
    GetObjectA(GetSysColorBrush(COLOR_BTNFACE), sizeof lb, &lb);
    trace("its brush follows=%d", lb.lbColor == changed);
    // Puts the user's colour back. The call after it passes a count of 0 with null arrays and so
    // changes nothing.
    SetSysColors(1, &element, &saved);
    trace("SetSysColors(0)=%d", SetSysColors(0, nullptr, nullptr));

    trace("-- keys and cursor");
    // Whether Shift is down; its toggle bit carries over from the real input of earlier probes.
    trace("GetKeyState(SHIFT)<0=%d GetAsyncKeyState(SHIFT)=%d", GetKeyState(VK_SHIFT) < 0, GetAsyncKeyState(VK_SHIFT));
    POINT at{};
    trace("GetCursorPos=%d null=%d", GetCursorPos(&at), GetCursorPos(nullptr));
    HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    trace("LoadCursorA(arrow)=%d shared=%d hand=%d", arrow != nullptr, LoadCursorA(nullptr, IDC_ARROW) == arrow,
          LoadCursorA(nullptr, IDC_HAND) != nullptr);
    trace("LoadCursorA(missing)=%d", LoadCursorA(nullptr, MAKEINTRESOURCEA(1)) != nullptr);
    HCURSOR previous = SetCursor(arrow);
    (void)previous;
    trace("GetCursor is the one set=%d", GetCursor() == arrow);
    // Zeroed so that the two bitmap checks below also hold if the call fails.
    ICONINFO info{};
    BOOL got_info = GetIconInfo(arrow, &info);
    trace("GetIconInfo(arrow)=%d icon=%d", got_info, info.fIcon);
    // The bitmaps are the caller's to delete; the shared cursor they describe is not affected.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    HICON application = LoadIconA(nullptr, IDI_APPLICATION);
    trace("LoadIconA(application)=%d", application != nullptr);
    trace("GetIconInfo(0)=%d", GetIconInfo(nullptr, &info));
    // Shared cursors and icons outlive their destruction: the same handle still works after.
    trace("DestroyCursor(shared arrow, the current cursor)=%d", DestroyCursor(arrow));
    // The loaded handle is passed straight on: loading a system cursor gives the shared one, so no
    // private copy is left behind.
    trace("DestroyCursor(shared hand)=%d", DestroyCursor(LoadCursorA(nullptr, IDC_HAND)));
    trace("loaded again it is the same=%d", LoadCursorA(nullptr, IDC_ARROW) == arrow);
    trace("DestroyIcon(shared application)=%d", DestroyIcon(application));
    trace("DestroyCursor(0)=%d DestroyIcon(0)=%d", DestroyCursor(nullptr), DestroyIcon(nullptr));

    trace("-- default procedure");
    // The point is in screen coordinates. The window covers 10 by 10 from the screen's origin and
    // has no border, so (5,5) is in the client area, HTCLIENT or 1, and (50,50) below is outside,
    // HTNOWHERE or 0.
    trace("WM_NCHITTEST inside=%ld", long(DefWindowProcA(w, WM_NCHITTEST, 0, MAKELPARAM(5, 5))));
    trace("WM_NCHITTEST outside=%ld", long(DefWindowProcA(w, WM_NCHITTEST, 0, MAKELPARAM(50, 50))));
    trace("WM_MOUSEACTIVATE=%ld", long(DefWindowProcA(w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(w), 0)));
    trace("WM_QUERYENDSESSION=%ld", long(DefWindowProcA(w, WM_QUERYENDSESSION, 0, 0)));
    trace("WM_SETFONT=%ld WM_GETFONT=%ld", long(SendMessageA(w, WM_SETFONT, 0, 0)),
          long(SendMessageA(w, WM_GETFONT, 0, 0)));
    // Uses the application icon after DestroyIcon was called on it, which works because it is
    // shared. The window keeps the handle and does not own the icon.
    LRESULT old_icon = SendMessageA(w, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(application));
    trace("WM_SETICON old=%ld WM_GETICON is it=%d", long(old_icon),
          SendMessageA(w, WM_GETICON, ICON_BIG, 0) == reinterpret_cast<LRESULT>(application));
    trace("WM_GETICON small=%d", SendMessageA(w, WM_GETICON, ICON_SMALL, 0) != 0);
    trace("WM_SYSCOMMAND SC_CLOSE");
    // In the default procedure SC_CLOSE becomes WM_CLOSE, and that in turn destroys the window
    // together with its child. SendMessageA returns after all this, so the next line can ask for
    // the outcome at once.
    SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    trace("IsWindow=%d", IsWindow(w));
    (void)child;
    // Has to come after the close, which is what makes the handle stale.
    trace("DefWindowProcA(stale)=%ld", long(DefWindowProcA(w, WM_GETTEXTLENGTH, 0, 0)));
}
