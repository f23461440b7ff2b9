// Asks a window to close as a window manager does when its close button is pressed: a WM_DELETE_WINDOW
// client message, sent only if the window lists that protocol. Plain Xvfb has no manager to do it.
// Usage: send_close_request WINDOW_ID, on $DISPLAY.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool takes_protocol(::Display* display, ::Window window, Atom protocol) {
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count)) return false;
    bool found = false;
    for (int i = 0; i < count; ++i) found = found || protocols[i] == protocol;
    XFree(protocols);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: send_close_request WINDOW_ID\n", stderr);
        return 2;
    }
    ::Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("send_close_request: cannot open the display\n", stderr);
        return 2;
    }
    ::Window window = std::strtoul(argv[1], nullptr, 0);
    Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!takes_protocol(display, window, delete_window)) {
        std::fputs("send_close_request: the window does not take WM_DELETE_WINDOW\n", stderr);
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return sent ? 0 : 1;
}
