// Any bytes as a stored picture: recognised, decoded, blended and made into a bitmap, or nothing;
// never a crash, an out-of-bounds access or a leaked GDI object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/gdi_object.h"
#include "ui/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)recognise_picture(bytes);
    size_t before = gdi_live_object_count();
    if (HBITMAP bitmap = picture_bitmap(bytes, RGB(240, 240, 240))) DeleteObject(bitmap);
    if (gdi_live_object_count() != before) std::abort();
    return 0;
}
