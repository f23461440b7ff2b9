// Label as a plain child window, until its own kind is written.
#include "ui/setting_lists.h"
#include "ui/unit_kinds.h"

namespace {

HWND create_plain_control(const unit_creation& c) {
    static const char class_name[] = "XiaomianPlainControl";
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc{};
    if (!GetClassInfoA(instance, class_name, &wc)) {
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        wc.lpszClassName = class_name;
        if (!RegisterClassA(&wc)) return nullptr;
    }
    return CreateWindowExA(0, class_name, "", c.style_bits | WS_CHILD | WS_CLIPSIBLINGS, c.left, c.top, c.width, c.height,
                           c.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.control_id)), instance, nullptr);
}

}  // namespace

const unit_kind label_kind{"Label", label_setting_types, label_setting_count, create_plain_control, nullptr, nullptr, true};
