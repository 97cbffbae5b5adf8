/*
 * Fits a frame to its monitor's work area, each axis on its own.
 */
#include "display_scale/work_area.h"

#include <algorithm>

namespace {

// One side of the frame: its start and length within the work area's.
void fitSpan(LONG& start, LONG& end, LONG areaStart, LONG areaEnd)
{
    // Cutting the length first keeps the clamp's upper bound from falling below its lower.
    const LONG length = std::min(end - start, areaEnd - areaStart);
    // On an area from 0 to 1920, a span from 336 to 1960 keeps its length of 1624 and starts at
    // 296.
    start = std::clamp(start, areaStart, areaEnd - length);
    end = start + length;
}

} // namespace

RECT OnWorkArea(const RECT& frame, const RECT& workArea)
{
    RECT kept = frame;
    fitSpan(kept.left, kept.right, workArea.left, workArea.right);
    fitSpan(kept.top, kept.bottom, workArea.top, workArea.bottom);
    return kept;
}

RECT WorkAreaFor(const RECT& frame)
{
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoA(::MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor))
        return frame;
    return monitor.rcWork;
}
