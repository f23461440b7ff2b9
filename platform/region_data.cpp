// Region arithmetic by sweeping horizontal bands: every boolean operation is one sweep.
#include "platform/region_data.h"

#include <algorithm>

#include "platform/constants.h"

bool rect_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT rect_intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (rect_empty(r)) return RECT{0, 0, 0, 0};
    return r;
}

RECT rect_union(const RECT& a, const RECT& b) {
    if (rect_empty(a)) return b;
    if (rect_empty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

RECT rect_offset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

namespace {

using Spans = std::vector<std::pair<LONG, LONG>>;

// The x-spans that a rectangle list covers within the band [top, bottom), merged and sorted.
Spans spans_in_band(const std::vector<RECT>& rects, LONG top, LONG bottom) {
    Spans spans;
    for (const RECT& r : rects)
        if (r.top <= top && r.bottom >= bottom) spans.emplace_back(r.left, r.right);
    std::sort(spans.begin(), spans.end());
    Spans merged;
    for (const auto& s : spans) {
        if (!merged.empty() && s.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    return merged;
}

bool inside(const Spans& spans, LONG x) {
    for (const auto& s : spans)
        if (x >= s.first && x < s.second) return true;
    return false;
}

bool apply(int mode, bool a, bool b) {
    switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
    }
}

Spans combine_spans(const Spans& a, const Spans& b, int mode) {
    std::vector<LONG> xs;
    for (const auto& s : a) { xs.push_back(s.first); xs.push_back(s.second); }
    for (const auto& s : b) { xs.push_back(s.first); xs.push_back(s.second); }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    Spans out;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        if (!apply(mode, inside(a, xs[i]), inside(b, xs[i]))) continue;
        if (!out.empty() && out.back().second == xs[i])
            out.back().second = xs[i + 1];
        else
            out.emplace_back(xs[i], xs[i + 1]);
    }
    return out;
}

}  // namespace

RegionData::RegionData(const RECT& rect) {
    if (!rect_empty(rect)) rects_.push_back(rect);
}

RegionData RegionData::combine(const RegionData& a, const RegionData& b, int mode) {
    if (mode == RGN_COPY) return a;
    std::vector<LONG> ys;
    for (const RECT& r : a.rects_) { ys.push_back(r.top); ys.push_back(r.bottom); }
    for (const RECT& r : b.rects_) { ys.push_back(r.top); ys.push_back(r.bottom); }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    RegionData out;
    Spans previous;
    size_t previous_first = 0;
    LONG previous_bottom = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        LONG top = ys[i], bottom = ys[i + 1];
        Spans spans = combine_spans(spans_in_band(a.rects_, top, bottom), spans_in_band(b.rects_, top, bottom), mode);
        if (spans.empty()) { previous.clear(); continue; }
        if (spans == previous && previous_bottom == top) {
            // Same spans as the band just above: stretch those rectangles instead of adding a band.
            for (size_t k = previous_first; k < out.rects_.size(); ++k) out.rects_[k].bottom = bottom;
        } else {
            previous_first = out.rects_.size();
            for (const auto& s : spans) out.rects_.push_back(RECT{s.first, top, s.second, bottom});
            previous = spans;
        }
        previous_bottom = bottom;
    }
    return out;
}

RegionData RegionData::intersected(const RegionData& other) const { return combine(*this, other, RGN_AND); }
RegionData RegionData::united(const RegionData& other) const { return combine(*this, other, RGN_OR); }
RegionData RegionData::subtracted(const RegionData& other) const { return combine(*this, other, RGN_DIFF); }

void RegionData::offset(int dx, int dy) {
    for (RECT& r : rects_) r = rect_offset(r, dx, dy);
}

bool RegionData::contains(int x, int y) const {
    for (const RECT& r : rects_)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

RECT RegionData::bounds() const {
    RECT b{0, 0, 0, 0};
    for (const RECT& r : rects_) b = rect_union(b, r);
    return b;
}

int RegionData::complexity() const {
    if (rects_.empty()) return NULLREGION;
    return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool RegionData::operator==(const RegionData& other) const {
    if (rects_.size() != other.rects_.size()) return false;
    for (size_t i = 0; i < rects_.size(); ++i) {
        const RECT &a = rects_[i], &b = other.rects_[i];
        if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return false;
    }
    return true;
}
