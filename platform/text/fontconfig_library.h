// fontconfig, loaded when a character first needs it rather than by the dynamic loader at every start:
// most runs draw only the build's own faces (embedded_faces.h) and never ask it. Each function the layer
// calls is resolved once, with the type its header declares. UI thread only, as the fonts are.
#pragma once
#include <fontconfig/fontconfig.h>

#include <optional>

// Every function the layer calls, once; adding a call means adding its name here.
#define XIAOMIAN_FONTCONFIG_FUNCTIONS(F) \
    F(FcCharSetHasChar)                  \
    F(FcConfigSubstitute)                \
    F(FcDefaultSubstitute)               \
    F(FcFini)                            \
    F(FcFontSetDestroy)                  \
    F(FcFontSort)                        \
    F(FcLangSetAdd)                      \
    F(FcLangSetCreate)                   \
    F(FcLangSetDestroy)                  \
    F(FcPatternAddBool)                  \
    F(FcPatternAddDouble)                \
    F(FcPatternAddInteger)               \
    F(FcPatternAddLangSet)               \
    F(FcPatternAddString)                \
    F(FcPatternCreate)                   \
    F(FcPatternDestroy)                  \
    F(FcPatternGetCharSet)               \
    F(FcPatternGetDouble)                \
    F(FcPatternGetInteger)               \
    F(FcPatternGetString)                \
    F(FcWeightFromOpenType)

// The resolved functions, named as fontconfig names them: fc.FcPatternCreate().
struct FontconfigFunctions {
// The argument names a member, which cannot be parenthesised.
#define XIAOMIAN_FONTCONFIG_MEMBER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    XIAOMIAN_FONTCONFIG_FUNCTIONS(XIAOMIAN_FONTCONFIG_MEMBER)
#undef XIAOMIAN_FONTCONFIG_MEMBER
};

// The soname the development package links against; an incompatible fontconfig would change it.
constexpr const char* system_fontconfig_library = "libfontconfig.so.1";

// Loads the shared library (dlopen, symbols bound at once and kept to it) and resolves every function;
// nothing when the library cannot be loaded or lacks any of them, and then it is let go again. A library
// that serves stays loaded to the end of the process, as a linked one would.
std::optional<FontconfigFunctions> load_fontconfig(const char* library);

// The process's fontconfig: libfontconfig.so.1, loaded at the first call; null, at that call and every
// later one, when it is not to be had. Realised fonts then find no installed face, as when fontconfig
// knows no fonts.
const FontconfigFunctions* fontconfig();

// For tests. Whether fontconfig() has been called since the start or the last
// use_fontconfig_library().
bool fontconfig_asked();
// Forgets what fontconfig() loaded and has its next call load `library` (kept, not copied) instead.
// Only with no realised font left, after release_realised_fonts(); a library loaded before stays loaded.
void use_fontconfig_library(const char* library);
