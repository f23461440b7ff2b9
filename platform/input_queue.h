// How queued raw input becomes window messages, one at a time, when the program asks for the next message.
#pragma once
#include "platform/display.h"

// Turns one raw input event into at most one message. Returns false when it makes none.
bool convert_raw_input(const RawInput& input, MSG* msg);
// The move owed to the window under the pointer once capture ends, when no real pointer input came
// since; false when none is owed or nothing is under the pointer.
bool convert_owed_mouse_move(MSG* msg);
// Applies an input message's key and button changes to the thread's key state when it is taken.
void apply_input_message(const MSG& msg);
