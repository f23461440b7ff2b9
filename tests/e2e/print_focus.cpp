// Prints where the X server's keyboard focus is: "PointerRoot", "None" or the focused window's id.
#include <X11/Xlib.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("print_focus: cannot open the display\n", stderr);
        return 1;
    }
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == PointerRoot)
        std::puts("PointerRoot");
    else if (focus == None)
        std::puts("None");
    else
        std::printf("0x%lx\n", focus);
    XCloseDisplay(display);
    return 0;
}
