// Region arithmetic by sweeping horizontal bands: every boolean operation is one sweep.
#include "platform/gdi/region_data.h"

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
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

RECT rect_offset(const RECT& r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

namespace {

using Spans = std::vector<std::pair<LONG, LONG>>;

// A run of rectangles sharing one top and bottom: a region's rectangles are such bands, top to bottom,
// each sorted left to right without overlaps. Every operation keeps that, so one sweep suffices.
struct Band {
    LONG top, bottom;
    size_t first, last;  // rectangles [first, last)
};

std::vector<Band> bands_of(const std::vector<RECT>& rects) {
    std::vector<Band> bands;
    for (size_t i = 0; i < rects.size(); ++i) {
        if (bands.empty() || rects[i].top != bands.back().top)
            bands.push_back(Band{rects[i].top, rects[i].bottom, i, i + 1});
        else
            bands.back().last = i + 1;
    }
    return bands;
}

// The spans of the band that covers [top, ...), advancing `next` past the bands above it.
Spans spans_at(const std::vector<RECT>& rects, const std::vector<Band>& bands, size_t& next, LONG top) {
    while (next < bands.size() && bands[next].bottom <= top) ++next;
    Spans spans;
    if (next == bands.size() || bands[next].top > top) return spans;
    for (size_t i = bands[next].first; i < bands[next].last; ++i) spans.emplace_back(rects[i].left, rects[i].right);
    return spans;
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

LONG span_edge(const Spans& s, size_t k) { return k % 2 ? s[k / 2].second : s[k / 2].first; }

// The edges of both span lists, merged in order, each once.
std::vector<LONG> span_edges(const Spans& a, const Spans& b) {
    std::vector<LONG> xs;
    xs.reserve(2 * (a.size() + b.size()));
    size_t i = 0, j = 0;
    while (i < 2 * a.size() || j < 2 * b.size()) {
        bool from_a = j == 2 * b.size() || (i < 2 * a.size() && span_edge(a, i) <= span_edge(b, j));
        LONG x = from_a ? span_edge(a, i++) : span_edge(b, j++);
        if (xs.empty() || xs.back() != x) xs.push_back(x);
    }
    return xs;
}

// Both inputs sorted and without overlaps; the result too, with touching spans joined.
Spans combine_spans(const Spans& a, const Spans& b, int mode) {
    std::vector<LONG> xs = span_edges(a, b);
    Spans out;
    size_t ia = 0, ib = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
        LONG x = xs[k];
        while (ia < a.size() && a[ia].second <= x) ++ia;
        while (ib < b.size() && b[ib].second <= x) ++ib;
        bool in_a = ia < a.size() && a[ia].first <= x, in_b = ib < b.size() && b[ib].first <= x;
        if (!apply(mode, in_a, in_b)) continue;
        if (!out.empty() && out.back().second == x)
            out.back().second = xs[k + 1];
        else
            out.emplace_back(x, xs[k + 1]);
    }
    return out;
}

}  // namespace

RegionData::RegionData(const RECT& rect) {
    if (!rect_empty(rect)) rects_.push_back(rect);
}

RegionData RegionData::combine(const RegionData& a, const RegionData& b, int mode) {
    if (mode == RGN_COPY) return a;
    std::vector<Band> bands_a = bands_of(a.rects_), bands_b = bands_of(b.rects_);
    std::vector<LONG> ys;
    ys.reserve(2 * (bands_a.size() + bands_b.size()));
    for (const Band& band : bands_a) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    for (const Band& band : bands_b) {
        ys.push_back(band.top);
        ys.push_back(band.bottom);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    RegionData out;
    Spans previous;
    size_t previous_first = 0;
    LONG previous_bottom = 0;
    size_t next_a = 0, next_b = 0;
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        LONG top = ys[i], bottom = ys[i + 1];
        Spans spans =
            combine_spans(spans_at(a.rects_, bands_a, next_a, top), spans_at(b.rects_, bands_b, next_b, top), mode);
        if (spans.empty()) {
            previous.clear();
            continue;
        }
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
