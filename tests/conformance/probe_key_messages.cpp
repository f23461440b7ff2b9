// Keys as the hardware gives them, over a table of chords: every modifier combination, generic and
// sided (left and right Shift, Ctrl and Alt), held around a letter, released in every order; which
// messages each press and release makes (ordinary or system keys, their characters and system commands),
// their parameters, and the key state of the generic and the sided keys after each step.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/conformance/logging_window.h"

namespace {

struct Key {
    const char* name;
    WORD vk;
    WORD scan;
    bool extended;
};

const Key shift{"Shift", VK_SHIFT, 0x2A, false};
const Key control{"Ctrl", VK_CONTROL, 0x1D, false};
const Key alt{"Alt", VK_MENU, 0x38, false};
const Key left_shift{"LShift", VK_LSHIFT, 0x2A, false};
const Key right_shift{"RShift", VK_RSHIFT, 0x36, false};
const Key left_control{"LCtrl", VK_LCONTROL, 0x1D, false};
const Key right_control{"RCtrl", VK_RCONTROL, 0x1D, true};
const Key left_alt{"LAlt", VK_LMENU, 0x38, false};
const Key right_alt{"RAlt", VK_RMENU, 0x38, true};
const Key letter{"F", 'F', 0x21, false};

// Which of the modifiers' state is printed after each step: the generic key and both sides.
const Key* const watched[] = {&shift, &control, &left_control, &right_control, &alt, &left_alt, &right_alt};
const Key* const shift_sides[] = {&left_shift, &right_shift};
// While the right Shift is held its sides' state is not compared: Wine keeps the right Shift that
// SendInput names as the left one, where Windows documents GetKeyState and GetAsyncKeyState of VK_RSHIFT
// as the right key's.
bool right_shift_in_play = false;
bool names_right_shift(const Key& key) { return key.vk == VK_RSHIFT || (key.vk == VK_SHIFT && key.scan == 0x36); }
const char* const right_shift_reason =
    "Wine takes the right Shift SendInput names for the left one; Windows documents VK_RSHIFT as the right key";

// The key taken from the queue last, to show GetKeyState as its message is handled.
bool key_hook(HWND, UINT message, WPARAM wparam, LPARAM, LRESULT*) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP || message == WM_SYSKEYUP)
        trace("GetKeyState(%u)<0=%d", unsigned(wparam), GetKeyState(int(wparam)) < 0);
    return false;
}

void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Only whether keys are down: their toggle bits carry over from whatever pressed them before the probe.
template <size_t count>
std::string states_of(const Key* const (&keys)[count]) {
    std::string line;
    for (const Key* key : keys) {
        char text[32];
        std::snprintf(text, sizeof text, " %s=%d%d", key->name, GetKeyState(key->vk) < 0,
                      GetAsyncKeyState(key->vk) < 0);
        line += text;
    }
    return line;
}

void key_state() {
    if (right_shift_in_play) {
        trace("state%s", states_of(watched).c_str());
        trace_excluded(right_shift_reason, "sides%s", states_of(shift_sides).c_str());
        return;
    }
    trace("state%s%s", states_of(watched).c_str(), states_of(shift_sides).c_str());
}

void send(const Key& key, bool down) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key.vk;
    in.ki.wScan = key.scan;
    in.ki.dwFlags = (down ? 0 : DWORD(KEYEVENTF_KEYUP)) | (key.extended ? DWORD(KEYEVENTF_EXTENDEDKEY) : 0);
    trace("-- %s %s: SendInput=%u", key.name, down ? "down" : "up", SendInput(1, &in, sizeof in));
    pump();
    key_state();
}

std::string names_of(const std::vector<const Key*>& keys) {
    std::string names;
    for (const Key* key : keys) names += std::string(names.empty() ? "" : ",") + key->name;
    return names;
}

// The keys pressed in the order given, then released in every order there is.
void chord(const std::vector<const Key*>& presses) {
    std::vector<size_t> order(presses.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    do {
        std::vector<const Key*> releases;
        for (size_t i : order) releases.push_back(presses[i]);
        trace("---- pressed %s, released %s", names_of(presses).c_str(), names_of(releases).c_str());
        for (const Key* key : presses) right_shift_in_play = right_shift_in_play || names_right_shift(*key);
        for (const Key* key : presses) send(*key, true);
        for (const Key* key : releases) send(*key, false);
        right_shift_in_play = false;
    } while (std::next_permutation(order.begin(), order.end()));
}

// A modifier pressed and released alone (the generic keys also with what names their right side: the
// extended flag, the right Shift's scan code), and one side released while the other is held. A right
// key without the extended flag it always has is not asked: Windows does not say what it is.
void lone_modifiers() {
    static const Key extended_control{"Ctrl+extended", VK_CONTROL, 0x1D, true};
    static const Key extended_alt{"Alt+extended", VK_MENU, 0x38, true};
    static const Key right_shift_scan{"Shift+right scan", VK_SHIFT, 0x36, false};
    for (const Key* key : {&shift, &control, &alt, &left_alt, &right_alt, &right_control, &extended_control,
                           &extended_alt, &right_shift_scan}) {
        trace("---- %s alone", key->name);
        right_shift_in_play = names_right_shift(*key);
        send(*key, true);
        send(*key, false);
        right_shift_in_play = false;
    }
    trace("---- both Ctrls, the left released first");
    send(left_control, true);
    send(right_control, true);
    send(left_control, false);
    send(right_control, false);
}

}  // namespace

void run_probe() {
    leave_out_message(WM_ERASEBKGND);
    set_message_hook(key_hook);
    trace("SetCursorPos=%d", SetCursorPos(500, 500));
    HWND w = make_window("W", 0, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetFocus(w);
    pump();
    trace("%s", focus_state().c_str());
    key_state();

    trace("MAKELPARAM(1, 0xC038)=%llx MAKEWPARAM(1, 0xC038)=%llx",
          static_cast<unsigned long long>(static_cast<ULONG_PTR>(MAKELPARAM(1, 0xC038))),
          static_cast<unsigned long long>(MAKEWPARAM(1, 0xC038)));

    // Each modifier alone with F, pressed before and after it; pairs and all three with F last (Ctrl and
    // Alt in both orders).
    for (const Key* key :
         {&shift, &control, &alt, &left_shift, &right_shift, &left_control, &right_control, &left_alt, &right_alt}) {
        chord({key, &letter});
        chord({&letter, key});
    }
    const std::vector<std::vector<const Key*>> chords = {
        {&shift, &control, &letter},         {&shift, &alt, &letter},
        {&control, &alt, &letter},           {&alt, &control, &letter},
        {&left_control, &left_alt, &letter}, {&left_alt, &right_control, &letter},
        {&right_alt, &left_shift, &letter},  {&left_alt, &right_alt, &letter},
        {&shift, &control, &alt, &letter},
    };
    for (const auto& presses : chords) chord(presses);
    lone_modifiers();
    DestroyWindow(w);
    pump();
}
