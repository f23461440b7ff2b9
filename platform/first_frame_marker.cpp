// The start-up benchmark's first-frame marker: when a present first covers a whole client area.
#include "platform/first_frame_marker.h"

#include "platform/gdi/region_data.h"

bool completes_first_frame(const RECT& whole, const std::vector<RECT>& changed) {
    static bool completed = false;
    if (completed) return false;
    RegionData covered;
    for (const RECT& r : changed) covered = covered.united(RegionData(r));
    completed = covered == RegionData(whole);
    return completed;
}
