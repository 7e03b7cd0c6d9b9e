#include "platform/linux/ccWindowPlacement.h"

namespace tarra {

namespace {

// The start of a span of `length` centred in [start, start + available), or `start` when it is
// longer than that.
int centredSpan(int start, int available, int length) {
    return length > available ? start : start + (available - length) / 2;
}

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

bool ccWindowRectContains(const ccWindowRect& rect, int x, int y) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
}

}  // namespace tarra
