// The bare floor under start-up on X11: Xlib alone, one 861x572 window mapped, one filled present of the
// whole client area once it is exposed, then idle until Esc or close. It says on standard error when that
// present has reached the server, with the same line as the program and the SDL floor.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr int width = 861;
constexpr int height = 572;

void say_first_complete_frame() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "xiaomian: first complete frame, cpu %.3f ms\n",
                 double(cpu.tv_sec) * 1e3 + double(cpu.tv_nsec) / 1e6);
    std::fflush(stderr);
}

// One PutImage of the whole client area, as a program with its own framebuffer presents it.
void present(Display* display, Window window, GC gc, XImage* image) {
    XPutImage(display, window, gc, image, 0, 0, 0, 0, width, height);
    XSync(display, False);
}

XImage* filled_image(Display* display) {
    int screen = DefaultScreen(display);
    XImage* image = XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                                 ZPixmap, 0, nullptr, width, height, 32, 0);
    if (!image) return nullptr;
    if (image->bits_per_pixel != 32) {  // the program needs a 32-bit framebuffer too
        XDestroyImage(image);
        return nullptr;
    }
    image->data = new char[size_t(image->bytes_per_line) * height];
    // Written as a program fills its own framebuffer, whole rows at a time: XPutPixel's call a pixel
    // took 1.3 ms, more than the rest of the floor's own work.
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image->data + size_t(y) * size_t(image->bytes_per_line));
        std::fill(row, row + width, 0xF0F0F0u);
    }
    return image;
}

bool escape_pressed(XEvent& event) { return event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_Escape; }

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 50, 50, width, height, 0, 0, 0);
    XStoreName(display, window, "xiaomian floor");
    Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window, &close, 1);
    XSelectInput(display, window, ExposureMask | KeyPressMask);
    XMapWindow(display, window);
    GC gc = XCreateGC(display, window, 0, nullptr);
    XImage* image = filled_image(display);
    if (!image) return 1;
    bool presented = false;
    XEvent event;
    for (;;) {
        XNextEvent(display, &event);
        if (event.type == Expose && event.xexpose.count == 0) {
            present(display, window, gc, image);
            if (!presented) say_first_complete_frame();
            // Without a window manager nobody else gives it the keyboard, as SDL and the program take it.
            if (!presented) XSetInputFocus(display, window, RevertToParent, CurrentTime);
            presented = true;
        }
        if (escape_pressed(event)) break;
        if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == close) break;
    }
    delete[] image->data;
    image->data = nullptr;
    XDestroyImage(image);
    XFreeGC(display, gc);
    XCloseDisplay(display);
    return 0;
}
