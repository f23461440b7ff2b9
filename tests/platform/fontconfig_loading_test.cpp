// fontconfig is loaded only when a character the build's faces lack is drawn, and without it (no library,
// or one lacking a function) text draws as on a machine whose fontconfig knows no fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/text/font_realise.h"
#include "platform/text/fontconfig_library.h"
#include "platform/kernel/gbk.h"
#include "platform/controls/system_texts.h"
#include "tests/support/text_canvas.h"

namespace {

constexpr const char* absent_library = "libxiaomian-no-such-fontconfig.so.1";

// "鱼" and "汤" are in none of the program's texts, so not in the build's faces; Latin letters and the
// layer's own texts are.
Surface drawn(const std::string& utf8) {
    TextCanvas canvas(200, 60, "DejaVu Sans", -24);
    canvas.draw(utf8, RECT{10, 10, 190, 50}, DT_SINGLELINE);
    return canvas.pixels();
}

bool has_every_function(const FontconfigFunctions& fc) {
    bool all = true;
#define XIAOMIAN_CHECK_RESOLVED(name) all = all && fc.name != nullptr;
    XIAOMIAN_FONTCONFIG_FUNCTIONS(XIAOMIAN_CHECK_RESOLVED)
#undef XIAOMIAN_CHECK_RESOLVED
    return all;
}

TEST(FontconfigLibrary, LoadsOnlyALibraryWithEveryFunction) {
    struct Case {
        const char* library;
        bool available;
    };
    for (const Case& c : {Case{system_fontconfig_library, true},
                          // Not there at all.
                          Case{absent_library, false},
                          // Loads, but has none of fontconfig's functions.
                          Case{"libc.so.6", false}}) {
        SCOPED_TRACE(c.library);
        std::optional<FontconfigFunctions> loaded = load_fontconfig(c.library);
        ASSERT_EQ(loaded.has_value(), c.available);
        if (loaded) {
            EXPECT_TRUE(has_every_function(*loaded));
        }
    }
}

// Each case starts with no realised font and nothing loaded, and leaves the process's fontconfig as the
// program has it.
class FontconfigLoading : public testing::Test {
protected:
    void SetUp() override { start_with(system_fontconfig_library); }
    void TearDown() override {
        release_realised_fonts();
        use_fontconfig_library(system_fontconfig_library);
    }
    static void start_with(const char* library) {
        release_realised_fonts();
        use_fontconfig_library(library);
    }
};

TEST_F(FontconfigLoading, IsAskedOnlyForACharacterTheBuildsFacesLack) {
    struct Case {
        std::string text;
        bool asked;
    };
    for (const Case& c :
         {Case{"Hi", false}, Case{gbk_to_utf8(text_ok_button).value(), false}, Case{"鱼", true}, Case{"Hi鱼", true}}) {
        SCOPED_TRACE(c.text);
        start_with(system_fontconfig_library);
        drawn(c.text);
        EXPECT_EQ(fontconfig_asked(), c.asked);
    }
}

TEST_F(FontconfigLoading, WithoutItTextDrawsAsWhenFontconfigKnowsNoFonts) {
    // The reference: the real library, configured with no fonts. FcFini, when the fonts are released,
    // lets the next use read the configuration afresh.
    const char* before = std::getenv("FONTCONFIG_FILE");
    std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("FONTCONFIG_FILE", XIAOMIAN_REFERENCE_DIR "/no_fonts.conf", 1);
    Surface reference = drawn("Hi鱼汤");
    ASSERT_NE(fontconfig(), nullptr);
    start_with(system_fontconfig_library);
    if (saved)
        setenv("FONTCONFIG_FILE", saved->c_str(), 1);
    else
        unsetenv("FONTCONFIG_FILE");
    // The installed fonts draw those characters otherwise, or the comparison below would show nothing.
    ASSERT_FALSE(drawn("Hi鱼汤").pixels == reference.pixels);

    for (const char* library : {absent_library, "libc.so.6"}) {
        SCOPED_TRACE(library);
        start_with(library);
        EXPECT_TRUE(drawn("Hi鱼汤").pixels == reference.pixels);
        EXPECT_TRUE(fontconfig_asked());
        EXPECT_EQ(fontconfig(), nullptr);
        // The build's face still draws what it has: the same missing-character box for both ideographs,
        // real letters beside them.
        EXPECT_TRUE(drawn("鱼").pixels == drawn("汤").pixels);
        EXPECT_FALSE(drawn("Hi").pixels == drawn("").pixels);
    }
}

}  // namespace
