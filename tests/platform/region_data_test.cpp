// Region data: the boolean combinations, merged bands, holes through offsets and bounds, many-band sweeps.
#include "platform/gdi/region_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/constants.h"

namespace {

// Counts covered pixels by sampling, independent of how the region stores its rectangles.
int covered(const RegionData& r, RECT area) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += r.contains(x, y);
    return n;
}

struct combine_case {
    const char* name;
    int mode;
    int pixels;  // covered pixels of A op B, A = (0,0)-(10,10), B = (5,5)-(15,15)
    int complexity;
};

class Combine : public testing::TestWithParam<combine_case> {};

TEST_P(Combine, GivesTheBooleanOfTheTwoAreas) {
    RegionData a(RECT{0, 0, 10, 10}), b(RECT{5, 5, 15, 15});
    RegionData r = RegionData::combine(a, b, GetParam().mode);
    EXPECT_EQ(covered(r, RECT{-2, -2, 20, 20}), GetParam().pixels);
    EXPECT_EQ(r.complexity(), GetParam().complexity);
    for (const RECT& rect : r.rects()) EXPECT_FALSE(rect_empty(rect));
}

INSTANTIATE_TEST_SUITE_P(Modes, Combine,
                         testing::Values(combine_case{"And", RGN_AND, 25, SIMPLEREGION},
                                         combine_case{"Or", RGN_OR, 175, COMPLEXREGION},
                                         combine_case{"Xor", RGN_XOR, 150, COMPLEXREGION},
                                         combine_case{"Diff", RGN_DIFF, 75, COMPLEXREGION},
                                         combine_case{"Copy", RGN_COPY, 100, SIMPLEREGION}),
                         [](const auto& info) { return info.param.name; });

TEST(RegionData, BandsWithTheSameSpansMergeSoARectangleStaysOneRectangle) {
    RegionData top(RECT{0, 0, 10, 5}), bottom(RECT{0, 5, 10, 10});
    RegionData r = top.united(bottom);
    ASSERT_EQ(r.rects().size(), 1u);
    EXPECT_TRUE(r == RegionData(RECT{0, 0, 10, 10}));
}

TEST(RegionData, SubtractingEverythingLeavesNothing) {
    RegionData r = RegionData(RECT{0, 0, 10, 10}).subtracted(RegionData(RECT{-5, -5, 20, 20}));
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(r.complexity(), NULLREGION);
    RECT b = r.bounds();
    EXPECT_TRUE(rect_empty(b));
}

TEST(RegionData, AHoleIsKeptThroughOffsetAndBounds) {
    RegionData ring = RegionData(RECT{0, 0, 9, 9}).subtracted(RegionData(RECT{3, 3, 6, 6}));
    ring.offset(100, 50);
    EXPECT_FALSE(ring.contains(104, 54));
    EXPECT_TRUE(ring.contains(100, 50));
    EXPECT_FALSE(ring.contains(109, 50));
    RECT b = ring.bounds();
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.bottom, 59);
    EXPECT_EQ(covered(ring, RECT{90, 40, 120, 70}), 81 - 9);
}

using pattern = std::function<bool(int x, int y)>;  // true: a pixel in the region

// Regions of many bands combined in every mode, sampled against the same operation on pixels.
TEST(RegionSweep, EveryModeOfManyBandRegionsMatchesThePixels) {
    auto build = [](const pattern& keep) {
        RegionData r;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (keep(x, y)) r = r.united(RegionData(RECT{x, y, x + 1, y + 1}));
        return r;
    };
    pattern pa = [](int x, int y) { return (x * 7 + y * 3) % 5 < 2; };
    pattern pb = [](int x, int y) { return (x / 3 + y / 2) % 3 == 0 || (x > 10 && y > 12); };
    RegionData a = build(pa), b = build(pb);
    for (int mode : {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF}) {
        RegionData r = RegionData::combine(a, b, mode);
        int wrong = 0;
        for (int y = -1; y < 26; ++y)
            for (int x = -1; x < 26; ++x) {
                bool in_a = x >= 0 && y >= 0 && x < 24 && y < 24 && pa(x, y);
                bool in_b = x >= 0 && y >= 0 && x < 24 && y < 24 && pb(x, y);
                bool expected = mode == RGN_AND   ? in_a && in_b
                                : mode == RGN_OR  ? in_a || in_b
                                : mode == RGN_XOR ? in_a != in_b
                                                  : in_a && !in_b;
                wrong += r.contains(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0) << "mode " << mode;
        // Bands stay apart and sorted, as the sweep relies on.
        for (size_t i = 1; i < r.rects().size(); ++i) {
            const RECT &p = r.rects()[i - 1], &q = r.rects()[i];
            EXPECT_TRUE(q.top > p.top ? q.top >= p.bottom
                                      : (q.top == p.top && q.bottom == p.bottom && q.left > p.right));
        }
    }
}

}  // namespace
