// Text drawn while one allocation fails, for each allocation that drawing with a newly realised font
// makes: the drawing is whole, or memory is said to have come short and the next draw is whole. Never a
// font that keeps drawing wrong (another face chosen, characters missing) once memory is there again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/out_of_memory.h"
#include "platform/text/font_realise.h"
#include "tests/support/failing_allocation.h"
#include "tests/support/gbk_literals.h"
#include "tests/support/text_canvas.h"

namespace {

struct Banner {
    const char* name;
    const char* face;
    LONG height;
    LONG weight;
};

class TextShortOfMemory : public ::testing::TestWithParam<Banner> {
protected:
    // Text drawn afresh; nothing else is allocated meanwhile.
    static void draw(TextCanvas& canvas, const std::string& text) {
        canvas.clear();
        RECT area{0, 0, 760, 60};
        DrawTextA(canvas.dc(), text.c_str(), -1, &area, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
};

TEST_P(TextShortOfMemory, OneFailedAllocationIsMadeGoodByTheNextDraw) {
    const Banner& banner = GetParam();
    TextCanvas canvas(760, 60, banner.face, banner.height, banner.weight);
    const std::string text = gbk("重庆小面全部的教程请到 WWW.EXAMPLE.COM 下载");
    release_realised_fonts();
    draw(canvas, text);
    const std::vector<uint32_t> whole = canvas.pixels().pixels;
    for (unsigned long n = 1;; ++n) {
        release_realised_fonts();  // realised, opened and rendered anew by the draw
        take_memory_shortage();
        unsigned long failing = allocation_calls() + n;
        fail_allocation_call(failing);
        draw(canvas, text);
        fail_allocation_call(0);
        if (allocation_calls() < failing) break;  // the draw made fewer calls: every one has failed once
        if (take_memory_shortage()) draw(canvas, text);
        ASSERT_EQ(canvas.pixels().pixels, whole) << "allocation " << n << " of the draw failed";
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextShortOfMemory,
                         ::testing::Values(Banner{"Banner", "微软雅黑", -29, FW_BOLD},
                                           Banner{"SmallRegular", "Tahoma", -12, FW_NORMAL}),
                         [](const ::testing::TestParamInfo<Banner>& info) { return std::string(info.param.name); });

}  // namespace
