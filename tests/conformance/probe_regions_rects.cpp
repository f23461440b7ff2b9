// Regions and rectangles: every combine mode with the complexity it returns, boxes, points,
// equality, offsets, and the rectangle helpers on their edges (empty, inverted, NULL).
#include "tests/conformance/probe_trace.h"

namespace {

// The rectangle starts at -1 in each field, so a call that leaves it alone can be told from one
// that writes zeros. The number in front is the region kind: 0 error, 1 empty, 2 a single
// rectangle, 3 complex.
std::string box_of(HRGN region) {
    RECT r{-1, -1, -1, -1};
    int kind = GetRgnBox(region, &r);
    return std::to_string(kind) + " " + rect_text(r);
}

}  // namespace

void run_probe() {
    trace("-- combine");
    // This and the next region overlap in the square from (5,5) to (10,10); the third touches
    // neither. CombineRgn writes into an existing region, so the result region is made beforehand,
    // empty.
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN far_away = CreateRectRgn(20, 20, 30, 30);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    trace("empty region box=%s", box_of(out).c_str());
    struct Mode {
        const char* name;
        int mode;
    };
    // AND gives 5,5,10,10 and holds (7,7). OR and XOR share the box 0,0,15,15, but XOR leaves
    // (7,7) out. DIFF keeps an L-shaped rest whose box is still 0,0,10,10. COPY takes the first
    // source and ignores the second. The points (2,12) and (12,2) lie in the box of OR but in
    // neither square, so they show that a region is more than its box.
    for (Mode m : {Mode{"AND", RGN_AND}, Mode{"OR", RGN_OR}, Mode{"XOR", RGN_XOR}, Mode{"DIFF", RGN_DIFF},
                   Mode{"COPY", RGN_COPY}}) {
        int kind = CombineRgn(out, a, b, m.mode);
        trace("%s=%d box=%s in(7,7)=%d in(2,12)=%d in(12,2)=%d", m.name, kind, box_of(out).c_str(),
              PtInRegion(out, 7, 7), PtInRegion(out, 2, 12), PtInRegion(out, 12, 2));
    }
    int kind = CombineRgn(out, a, far_away, RGN_AND);
    trace("AND disjoint=%d box=%s", kind, box_of(out).c_str());
    trace("DIFF with itself=%d", CombineRgn(out, a, a, RGN_DIFF));
    trace("bad mode=%d", CombineRgn(out, a, b, 99));
    trace("stale source=%d", CombineRgn(out, a, reinterpret_cast<HRGN>(uintptr_t(0x7654)), RGN_OR));

    trace("-- points, equality, offsets");
    // The right and bottom edges do not belong to the region: (9,9) is the last point inside a
    // region of 10 by 10, and (10,5) and (5,10) are just outside.
    trace("edges: (0,0)=%d (9,9)=%d (10,5)=%d (5,10)=%d", PtInRegion(a, 0, 0), PtInRegion(a, 9, 9),
          PtInRegion(a, 10, 5), PtInRegion(a, 5, 10));
    RECT ten{0, 0, 10, 10};
    HRGN same = CreateRectRgnIndirect(&ten);
    // Equality is of the area, not of the handle: the second region was made separately from the
    // same numbers.
    trace("EqualRgn same=%d other=%d stale=%d", EqualRgn(a, same), EqualRgn(a, b), EqualRgn(a, nullptr));
    // The box moves from 0,0,10,10 to 3,-2,13,8; region coordinates may be negative.
    kind = OffsetRgn(same, 3, -2);
    trace("OffsetRgn=%d box=%s", kind, box_of(same).c_str());
    BOOL ok = SetRectRgn(same, 4, 4, 2, 2);
    trace("SetRectRgn=%d box=%s", ok, box_of(same).c_str());
    HRGN inverted = CreateRectRgn(10, 10, 0, 0);
    trace("inverted CreateRectRgn box=%s", box_of(inverted).c_str());
    DeleteObject(inverted);
    trace("stale: GetRgnBox=%s OffsetRgn=%d PtInRegion=%d SetRectRgn=%d", box_of(nullptr).c_str(),
          OffsetRgn(nullptr, 1, 1), PtInRegion(nullptr, 0, 0), SetRectRgn(nullptr, 0, 0, 1, 1));
    for (HRGN r : {a, b, far_away, out, same}) DeleteObject(r);

    trace("-- rectangles");
    // Each call on a line of its own before what it changed is printed: argument order is the compiler's.
    RECT r{};
    BOOL ok_set = SetRect(&r, 1, 2, 3, 4);
    trace("SetRect=%d %s", ok_set, rect_text(r).c_str());
    // Its right edge is left of its left edge, which counts as empty although its height is 4.
    RECT inverted_rect{5, 5, 1, 9};
    trace("IsRectEmpty=%d inverted=%d", IsRectEmpty(&r), IsRectEmpty(&inverted_rect));
    // For 1,2,3,4 the top left corner is inside, while x=3 and y=4 lie on the excluded edges,
    // giving 1 0 0.
    trace("PtInRect edges %d %d %d", PtInRect(&r, POINT{1, 2}), PtInRect(&r, POINT{3, 3}), PtInRect(&r, POINT{2, 4}));
    RECT x{}, p{0, 0, 10, 10}, q{5, 5, 20, 20}, apart{30, 30, 40, 40}, none{};
    struct Case {
        const char* name;
        decltype(&IntersectRect) call;
        const RECT* one;
        const RECT* two;
    };
    // Both functions have the same signature, so one pointer type serves the table. The
    // intersection of the first pair is 5,5,10,10 and the union 0,0,20,20; an empty rectangle adds
    // nothing to a union.
    for (Case c : {Case{"IntersectRect", IntersectRect, &p, &q}, Case{"IntersectRect apart", IntersectRect, &p, &apart},
                   Case{"UnionRect", UnionRect, &p, &q}, Case{"UnionRect with empty", UnionRect, &p, &none},
                   Case{"UnionRect both empty", UnionRect, &none, &none}}) {
        // Set anew for each case, so that neither an earlier result nor an untouched target passes
        // for an answer.
        x = RECT{-1, -1, -1, -1};
        BOOL result = c.call(&x, c.one, c.two);
        trace("%s=%d %s", c.name, result, rect_text(x).c_str());
    }
    // Moves 0,0,10,10 to -3,4,7,14, and the comparison below sees the moved one.
    ok_set = OffsetRect(&p, -3, 4);
    trace("OffsetRect=%d %s", ok_set, rect_text(p).c_str());
    trace("EqualRect=%d %d", EqualRect(&p, &p), EqualRect(&p, &q));
    ok_set = SetRectEmpty(&q);
    trace("SetRectEmpty=%d %s", ok_set, rect_text(q).c_str());
    // Both are empty but at different places. EqualRect compares the coordinates, so they are not
    // equal.
    RECT e1{1, 1, 1, 1}, e2{2, 2, 2, 2};
    trace("EqualRect empties=%d", EqualRect(&e1, &e2));
    trace("null: SetRect=%d SetRectEmpty=%d IsRectEmpty=%d OffsetRect=%d EqualRect=%d", SetRect(nullptr, 0, 0, 1, 1),
          SetRectEmpty(nullptr), IsRectEmpty(nullptr), OffsetRect(nullptr, 1, 1), EqualRect(nullptr, &p));
    trace("null: IntersectRect=%d UnionRect=%d PtInRect=%d", IntersectRect(&x, nullptr, &p), UnionRect(&x, &p, nullptr),
          PtInRect(nullptr, POINT{0, 0}));
}
