// Stands in for a desktop's XSETTINGS manager: owns the screen's _XSETTINGS_S selection and publishes integer
// settings in _XSETTINGS_SETTINGS on its window, in the order the machine writes, until it is ended. Prints
// "ready" once it owns the selection.
// Usage: serve_xsettings NAME=VALUE..., on $DISPLAY.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool big_endian_machine() {
    const uint16_t one = 1;
    uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    return first == 0;
}

void put_number(std::vector<uint8_t>& bytes, uint32_t value, size_t size) {
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);  // the machine's own order, as a manager writes them
    size_t from = big_endian_machine() ? 4 - size : 0;
    bytes.insert(bytes.end(), raw + from, raw + from + size);
}

std::vector<uint8_t> settings(int count, char** assignments) {
    std::vector<uint8_t> bytes{uint8_t(big_endian_machine() ? 1 : 0), 0, 0, 0};
    put_number(bytes, 1, 4);  // serial
    put_number(bytes, uint32_t(count), 4);
    for (int i = 0; i < count; ++i) {
        std::string assignment = assignments[i];
        std::string name = assignment.substr(0, assignment.find('='));
        int value = std::atoi(assignment.c_str() + name.size() + 1);
        bytes.push_back(0);  // an integer
        bytes.push_back(0);
        put_number(bytes, uint32_t(name.size()), 2);
        bytes.insert(bytes.end(), name.begin(), name.end());
        while (bytes.size() % 4) bytes.push_back(0);
        put_number(bytes, 1, 4);  // last change
        put_number(bytes, uint32_t(value), 4);
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("serve_xsettings: cannot open the display\n", stderr);
        return 1;
    }
    int screen = DefaultScreen(display);
    Window owner = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 1, 1, 0, 0, 0);
    std::vector<uint8_t> bytes = settings(argc - 1, argv + 1);
    Atom property = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    XChangeProperty(display, owner, property, property, 8, PropModeReplace, bytes.data(), int(bytes.size()));
    std::string selection = "_XSETTINGS_S" + std::to_string(screen);
    XSetSelectionOwner(display, XInternAtom(display, selection.c_str(), False), owner, CurrentTime);
    XSync(display, False);
    std::puts("ready");
    std::fflush(stdout);
    pause();
}
