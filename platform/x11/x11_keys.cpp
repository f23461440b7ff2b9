// Keys of the X server as the layer's virtual keys and scan codes.
#include "platform/x11/x11_keys.h"

#include "platform/win32.h"

namespace {

struct KeysymKey {
    uint32_t keysym;
    int virtual_key;
};

// The layer keeps the left and right variants itself, from the generic keys.
constexpr KeysymKey named_keys[] = {
    {0xff1b, VK_ESCAPE}, {0xff0d, VK_RETURN}, {0xff8d, VK_RETURN}, {0xff09, VK_TAB},     {0xfe20, VK_TAB},
    {0x0020, VK_SPACE},  {0xff08, VK_BACK},   {0xff51, VK_LEFT},   {0xff52, VK_UP},      {0xff53, VK_RIGHT},
    {0xff54, VK_DOWN},   {0xffe1, VK_SHIFT},  {0xffe2, VK_SHIFT},  {0xffe3, VK_CONTROL}, {0xffe4, VK_CONTROL},
    {0xffe9, VK_MENU},   {0xffea, VK_MENU},   {0xfe03, VK_MENU},  // ISO_Level3_Shift, where AltGr is
};

constexpr uint32_t keysym_f1 = 0xffbe;
constexpr int highest_shared_code = 88;  // F12: from here on the kernel's codes and the PC's part

}  // namespace

int virtual_key_for_keysym(uint32_t keysym) {
    if (keysym >= 'a' && keysym <= 'z') return 'A' + int(keysym - 'a');
    if (keysym >= 'A' && keysym <= 'Z') return int(keysym);
    if (keysym >= '0' && keysym <= '9') return int(keysym);
    if (keysym >= keysym_f1 && keysym < keysym_f1 + 12) return VK_F1 + int(keysym - keysym_f1);
    for (const KeysymKey& k : named_keys)
        if (k.keysym == keysym) return k.virtual_key;
    return 0;
}

int scan_code_for_keycode(xcb_keycode_t keycode) {
    int kernel_code = int(keycode) - 8;
    return kernel_code > 0 && kernel_code <= highest_shared_code ? kernel_code : 0;
}
