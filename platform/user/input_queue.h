// How queued raw input becomes window messages, one at a time, when the program asks for the next message.
#pragma once
#include <optional>

#include "platform/display.h"

// Raw input as it stood when it arrived. The cursor and the asynchronous key state change at arrival, as
// the hardware changes them; what the message will carry of that state is kept here, since later input
// may change it again before the program takes the message.
struct QueuedInput {
    RawInput raw;
    WPARAM mouse_keys = 0;      // MK_ flags after the event
    int state_key = 0;          // keys: the key whose state changes (a sided modifier as such)
    bool key_was_down = false;  // keys: that key's state before the event
    bool alt_down = false;      // keys: Alt held after the event
    bool control_down = false;  // keys: Ctrl held after the event
};

// Applies raw input to the cursor and the asynchronous key state as it arrives, for the queue to hold;
// nothing for input that changes nothing.
std::optional<QueuedInput> note_arrival(const RawInput& input);
// Turns one raw input event into at most one message. Returns false when it makes none.
bool convert_raw_input(const QueuedInput& input, MSG* msg);
// The move owed to the window under the pointer once capture ends, when no real pointer input came
// since; false when none is owed or nothing is under the pointer.
bool convert_owed_mouse_move(MSG* msg);
// Applies an input message's key and button changes to the thread's key state when it is taken; a key
// message changes state_key, the key its input named (a sided modifier reaches windows as the generic key).
void apply_input_message(const MSG& msg, int state_key);
