// Prints the X server's current cursor as a user sees it: size, hot spot, then one row of the opacity
// mask per line ('#' opaque, '.' transparent). For checking which cursor the program set.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("print_cursor: cannot open the display\n", stderr);
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) {
        std::fputs("print_cursor: no cursor image\n", stderr);
        return 1;
    }
    std::printf("%d %d %d %d\n", image->width, image->height, image->xhot, image->yhot);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) std::putchar((image->pixels[y * image->width + x] >> 24) ? '#' : '.');
        std::putchar('\n');
    }
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
