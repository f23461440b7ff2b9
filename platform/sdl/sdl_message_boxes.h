// Message boxes shown on helper threads, so that the program's own windows keep being served while a
// box is up, as they are under Windows' modal box.
#pragma once
#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "platform/display.h"

class SdlMessageBoxes {
public:
    // Starts showing a box; wake_event is pushed when it closes, so a wait for input returns.
    // Gives 0 when no thread could be started, the text then having gone to standard error.
    uint32_t open(const MessageBoxRequest& request, Uint32 wake_event);
    bool done(uint32_t box);

private:
    struct Box {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> closed;
    };
    std::map<uint32_t, Box> boxes_;
    uint32_t next_ = 1;
};

// Where a box's text goes when no box can be shown.
void write_box_to_stderr(const MessageBoxRequest& request);
