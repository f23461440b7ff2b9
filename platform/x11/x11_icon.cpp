// A window's icon as _NET_WM_ICON: for each image its width, its height and its pixels as ARGB, one
// 32-bit item each (the layer's pixel words are that already), so the manager picks the size it shows.
#include "platform/x11/x11_icon.h"

void set_window_icon(const X11Connection& x, xcb_window_t window, const std::vector<const Surface*>& images) {
    std::vector<uint32_t> items;
    for (const Surface* image : images) {
        if (!image || image->width <= 0 || image->height <= 0) continue;
        items.push_back(uint32_t(image->width));
        items.push_back(uint32_t(image->height));
        for (int y = 0; y < image->height; ++y) items.insert(items.end(), image->row(y), image->row(y) + image->width);
    }
    if (items.empty()) return;
    xcb_change_property(x.get(), XCB_PROP_MODE_REPLACE, window, x.atoms()[AtomName::net_wm_icon], XCB_ATOM_CARDINAL, 32,
                        uint32_t(items.size()), items.data());
}
