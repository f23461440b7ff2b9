// The build's faces hold every character of the shell's texts (the error boxes'), the layer's own and the
// description's.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/text/embedded_faces.h"
#include "platform/text/font_face.h"
#include "platform/kernel/gbk.h"
#include "platform/controls/system_texts.h"
#include "shell/shell_texts.h"
#include "shell/window_description.h"
#include "tests/support/description_writer.h"

namespace {

// The characters of a UTF-8 text that a face lacks, as UTF-8.
std::string missing(FontFace& face, const std::string& utf8) {
    std::string lacking;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (c != ' ' && face.glyph_index(c) == 0) lacking += utf8.substr(i, length);
        i += length;
    }
    return lacking;
}

TEST(EmbeddedFaces, EveryFaceHasEveryCharacterOfTheProgramsTexts) {
    std::vector<std::string> texts;
    for (const char* gbk :
         {text_description_unreadable, text_start_window_failed, text_event_window_missing, text_event_unit_missing,
          text_event_unit_invalid, text_error_caption, text_runtime_error, text_error_message_label, text_ok_button})
        texts.push_back(gbk_to_utf8(gbk).value());
    auto description = compiled_description();
    ASSERT_TRUE(description);
    for (const window_entry& w : description->windows)
        for (const unit_description& u : w.units)
            for (const setting_value& v : u.settings)
                if (v.type == setting_type::text) texts.push_back(gbk_to_utf8(std::string(v.bytes)).value());
    ASSERT_GE(embedded_face_count, 2u);
    for (size_t i = 0; i < embedded_face_count; ++i) {
        SCOPED_TRACE(embedded_faces[i].bold ? "bold face" : "regular face");
        std::unique_ptr<FontFace> face = FontFace::open_memory(embedded_faces[i].data, embedded_faces[i].size);
        ASSERT_TRUE(face);
        for (const std::string& text : texts) EXPECT_EQ(missing(*face, text), "") << "in " << text;
    }
}

}  // namespace
