#include "platform/sdl/sdl_message_boxes.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "platform/win32.h"

namespace {

constexpr UINT icon_mask = 0xF0;  // MB_ICONERROR, MB_ICONWARNING... share these bits

// Windows' line ends read badly on a terminal.
std::string without_carriage_returns(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

// Runs on the helper thread. SDL's X11 box runs in a child process it forks, on a display connection of
// its own; what SDL_ShowMessageBox does around it on this thread (keyboard reset, cursor shown, raising
// the focused window) goes through SDL's locked event queue and Xlib's locks, SDL having called
// XInitThreads when its X11 driver started.
void show(MessageBoxRequest request, std::shared_ptr<std::atomic<bool>> closed, Uint32 wake_event) {
    SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK, "OK"};
    SDL_MessageBoxData data{};
    data.flags = (request.type & icon_mask) == MB_ICONERROR ? SDL_MESSAGEBOX_ERROR : 0;
    data.title = request.caption_utf8.c_str();
    data.message = request.text_utf8.c_str();
    data.numbuttons = 1;
    data.buttons = &ok;
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) < 0) write_box_to_stderr(request);
    closed->store(true);
    SDL_Event wake{};
    wake.type = wake_event;
    SDL_PushEvent(&wake);
}

}  // namespace

void write_box_to_stderr(const MessageBoxRequest& request) {
    std::string text = request.caption_utf8 + "\n" + without_carriage_returns(request.text_utf8) + "\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

uint32_t SdlMessageBoxes::open(const MessageBoxRequest& request, Uint32 wake_event) {
    auto closed = std::make_shared<std::atomic<bool>>(false);
    Box box;
    box.closed = closed;
    try {
        box.thread = std::thread(show, request, closed, wake_event);
    } catch (const std::system_error&) {
        write_box_to_stderr(request);
        return 0;
    }
    uint32_t id = next_++;
    boxes_.emplace(id, std::move(box));
    return id;
}

bool SdlMessageBoxes::done(uint32_t box) {
    auto it = boxes_.find(box);
    if (it == boxes_.end()) return true;
    if (!it->second.closed->load()) return false;
    it->second.thread.join();
    boxes_.erase(it);
    return true;
}
