/*
 * Fits a window's outer rectangle onto one monitor: ccPlaceWindowOnMonitors picks the monitor from
 * a point and the rectangle to fit into, then ccPlaceWindow keeps the request when it lies wholly
 * inside that rectangle and otherwise centres the same size on it.
 */
#include "platform/linux/ccWindowPlacement.h"

namespace tarra {

namespace {

// The start of a span of `length` centred in [start, start + available), or `start` when it is
// longer than that.
int centredSpan(int start, int available, int length) {
    // Example: start 0, available 1920, length 400 gives 0 + (1920 - 400) / 2 = 760; a length of
    // 2000 gives 0.
    return length > available ? start : start + (available - length) / 2;
}

bool hasSize(const ccWindowRect& rect) { return rect.width > 0 && rect.height > 0; }

}  // namespace

ccWindowRect ccPlaceWindow(const ccWindowRect& workArea, const ccWindowRect& requested) {
    bool fits = requested.x >= workArea.x && requested.y >= workArea.y &&
                requested.x + requested.width <= workArea.x + workArea.width &&
                requested.y + requested.height <= workArea.y + workArea.height;
    if (fits) return requested;
    return ccWindowRect{centredSpan(workArea.x, workArea.width, requested.width),
                        centredSpan(workArea.y, workArea.height, requested.height), requested.width,
                        requested.height};
}

bool ccPlaceWindowOnMonitors(const std::vector<ccMonitorArea>& monitors, int x, int y,
                             const ccWindowRect& requested, ccWindowRect* placed) {
    if (monitors.empty()) return false;
    const ccMonitorArea* chosen = &monitors.front();
    for (const ccMonitorArea& monitor : monitors) {
        // When monitors overlap, the first one in the list that holds the point wins.
        if (ccWindowRectContains(monitor.bounds, x, y)) {
            chosen = &monitor;
            break;
        }
    }
    // A zero or negative width or height marks an unknown work area, so the monitor's whole
    // rectangle is used instead.
    const ccWindowRect& area = hasSize(chosen->workArea) ? chosen->workArea : chosen->bounds;
    if (!hasSize(area)) return false;
    *placed = ccPlaceWindow(area, requested);
    return true;
}

bool ccWindowRectContains(const ccWindowRect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

}  // namespace tarra
