// What other X clients do to the program's windows, for the end-to-end tests:
//   other_client ping WINDOW       a window manager's _NET_WM_PING; prints "pong" when answered within 2 s
//   other_client destroy WINDOW    destroys the window, as a client that owns none of it may
//   other_client cover X Y W H     shows a magenta window of its own there (no window manager's), then
//                                  takes it away, leaving the area beneath to be exposed
//   other_client startup-message   prints the first startup-notification message sent on the root
//                                  ("ready" first, once it listens), or fails after 10 s
#include <X11/Xlib.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The next event within the time left, or false.
bool next_event(::Display* display, XEvent* event, int timeout_ms) {
    for (int waited = 0; waited < timeout_ms; waited += 10) {
        if (XPending(display)) {
            XNextEvent(display, event);
            return true;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 10);
    }
    return false;
}

// Only one client may redirect the root's children: run without a window manager.
int ping(::Display* display, ::Window window) {
    ::Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask);
    Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False), ping = XInternAtom(display, "_NET_WM_PING", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(ping);
    event.xclient.data.l[1] = 4242;
    event.xclient.data.l[2] = long(window);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    XEvent answer{};
    while (next_event(display, &answer, 2000))
        if (answer.type == ClientMessage && answer.xclient.message_type == protocols &&
            Atom(answer.xclient.data.l[0]) == ping && answer.xclient.data.l[1] == 4242 &&
            ::Window(answer.xclient.data.l[2]) == window) {
            std::puts("pong");
            return 0;
        }
    return 1;
}

int startup_message(::Display* display) {
    XSelectInput(display, DefaultRootWindow(display), PropertyChangeMask);
    Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);
    std::string message;
    XEvent event{};
    while (next_event(display, &event, 10000)) {
        if (event.type != ClientMessage || event.xclient.format != 8) continue;
        if (event.xclient.message_type == begin) message.clear();
        if (event.xclient.message_type != begin && event.xclient.message_type != more) continue;
        size_t length = strnlen(event.xclient.data.b, 20);
        message.append(event.xclient.data.b, length);
        if (length < 20) {
            std::puts(message.c_str());
            return 0;
        }
    }
    return 1;
}

int cover(::Display* display, char** geometry) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF00FF;
    ::Window window =
        XCreateWindow(display, DefaultRootWindow(display), std::atoi(geometry[0]), std::atoi(geometry[1]),
                      unsigned(std::atoi(geometry[2])), unsigned(std::atoi(geometry[3])), 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(display, window);
    XSync(display, False);
    poll(nullptr, 0, 300);
    XDestroyWindow(display, window);
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: other_client ping|destroy WINDOW | startup-message | cover X Y W H\n", stderr);
        return 2;
    }
    ::Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("other_client: cannot open the display\n", stderr);
        return 2;
    }
    ::Window window = argc > 2 ? std::strtoul(argv[2], nullptr, 0) : 0;
    int result = 2;
    if (std::strcmp(argv[1], "ping") == 0) result = ping(display, window);
    if (std::strcmp(argv[1], "startup-message") == 0) result = startup_message(display);
    if (std::strcmp(argv[1], "cover") == 0 && argc == 6) result = cover(display, argv + 2);
    if (std::strcmp(argv[1], "destroy") == 0) {
        XDestroyWindow(display, window);
        XSync(display, False);
        result = 0;
    }
    XCloseDisplay(display);
    return result;
}
