// What a developer would write with Xlib alone, the lower floor of start-up on X11: one 861x572 window
// shown, one filled present (PutImage of the window's pixels once it is mapped), then idle until Esc or
// close. It says on standard error when that present is done, as the program's marker does.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int width = 861, height = 572;

void present_filled(Display* display, Window window) {
    int screen = DefaultScreen(display);
    auto* pixels = static_cast<char*>(std::malloc(size_t(width) * height * 4));
    if (!pixels) return;
    for (size_t i = 0; i < size_t(width) * height; ++i) reinterpret_cast<unsigned*>(pixels)[i] = 0xF0F0F0u;
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                                 ZPixmap, 0, pixels, width, height, 32, 0);
    XPutImage(display, window, DefaultGC(display, screen), image, 0, 0, 0, 0, width, height);
    XSync(display, False);
    XDestroyImage(image);  // frees the pixels too
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 50, width, height, 0, 0, 0);
    XSelectInput(display, window, ExposureMask | KeyPressMask | StructureNotifyMask);
    Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &delete_window, 1);
    XMapWindow(display, window);
    bool presented = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && !presented) {
            present_filled(display, window);
            presented = true;
            // Without a window manager nobody else gives it the keys (the bench ends it with Esc).
            XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
            std::fputs("xiaomian: first complete frame\n", stderr);
            std::fflush(stderr);
        }
        if (event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_Escape) break;
        if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == delete_window) break;
    }
    XCloseDisplay(display);
    return 0;
}
