// Preloaded into the program: the system's converter cannot be had, as without glibc's converter
// modules (or with no memory left to load them).
#include <iconv.h>

#include <cerrno>

extern "C" iconv_t iconv_open(const char*, const char*) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}
