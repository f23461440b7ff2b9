// A face FreeType could not open for want of memory is not kept as none: once memory is there again,
// the next draw of the same font has its text.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include "tests/support/text_canvas.h"

namespace {

long address_space_kib() {
    FILE* status = std::fopen("/proc/self/status", "r");
    long kib = 0;
    char line[256];
    while (status && std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmSize:", 7) == 0) std::sscanf(line + 7, "%ld", &kib);
    if (status) std::fclose(status);
    return kib;
}

// The address space held to what is in use now and a little more: too little to open a face.
class TightAddressSpace {
public:
    TightAddressSpace() {
        getrlimit(RLIMIT_AS, &before_);
        rlimit tight = before_;
        tight.rlim_cur = rlim_t(address_space_kib() + 256) * 1024;
        setrlimit(RLIMIT_AS, &tight);
    }
    ~TightAddressSpace() { setrlimit(RLIMIT_AS, &before_); }
    TightAddressSpace(const TightAddressSpace&) = delete;
    TightAddressSpace& operator=(const TightAddressSpace&) = delete;

private:
    rlimit before_{};
};

TEST(FaceRetry, AFontWithoutAFaceGetsOneAtTheNextDraw) {
    constexpr UINT format = DT_SINGLELINE | DT_NOCLIP;
    TextCanvas warm(200, 60, "Noto Sans CJK SC", -20);  // the converter and FreeType itself made beforehand
    warm.draw("错误", RECT{0, 0, 200, 60}, format);
    TextCanvas canvas(200, 60, "Noto Sans CJK SC", -37);  // a size nothing else realises
    {
        TightAddressSpace tight;
        canvas.draw("错误", RECT{0, 0, 200, 60}, format);
    }
    RECT ink = canvas.ink();
    ASSERT_TRUE(IsRectEmpty(&ink)) << "a face opened without room for it";
    canvas.draw("错误", RECT{0, 0, 200, 60}, format);
    ink = canvas.ink();
    EXPECT_FALSE(IsRectEmpty(&ink));
}

}  // namespace
