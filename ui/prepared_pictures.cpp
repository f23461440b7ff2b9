// Pictures decoded and blended ahead of the buttons that show them, while the display starts.
#include "ui/prepared_pictures.h"

#include <map>
#include <new>

namespace {

struct prepared_picture {
    size_t size;
    COLORREF background;
    decoded_picture picture;
};

// By where the picture's bytes lie: each picture setting is a view of its own into the description.
std::map<const char*, prepared_picture>& store() {
    static std::map<const char*, prepared_picture> pictures;
    return pictures;
}

}  // namespace

void prepare_picture(std::string_view bytes, COLORREF background) {
    if (bytes.empty()) return;
    // Short of memory, nothing is prepared: the button decodes the picture itself, as it would have.
    try {
        std::optional<decoded_picture> picture = blended_picture(bytes, background, png_checksums::verified_elsewhere);
        if (picture)
            store().insert_or_assign(bytes.data(), prepared_picture{bytes.size(), background, std::move(*picture)});
    } catch (const std::bad_alloc&) {}
}

std::optional<decoded_picture> take_prepared_picture(std::string_view bytes, COLORREF background) {
    auto it = store().find(bytes.data());
    if (it == store().end()) return std::nullopt;
    std::optional<decoded_picture> taken;
    if (it->second.size == bytes.size() && it->second.background == background) taken = std::move(it->second.picture);
    store().erase(it);
    return taken;
}
