// A region as y-x banded rectangles, the shape under clipping, updates and window outlines.
#pragma once
#include <vector>

#include "platform/types.h"

class RegionData {
public:
    RegionData() = default;
    explicit RegionData(const RECT& rect);

    static RegionData combine(const RegionData& a, const RegionData& b, int mode);
    RegionData intersected(const RegionData& other) const;
    RegionData united(const RegionData& other) const;
    RegionData subtracted(const RegionData& other) const;

    void offset(int dx, int dy);
    bool empty() const { return rects_.empty(); }
    bool contains(int x, int y) const;
    RECT bounds() const;
    int complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION
    const std::vector<RECT>& rects() const { return rects_; }
    bool operator==(const RegionData& other) const;

private:
    std::vector<RECT> rects_;  // sorted by top, then left; bands do not overlap
};

bool rect_empty(const RECT& r);
RECT rect_intersection(const RECT& a, const RECT& b);
RECT rect_union(const RECT& a, const RECT& b);
RECT rect_offset(const RECT& r, int dx, int dy);
