// Where a window goes on its monitor.
#pragma once

namespace tarra {

struct ccWindowRect {
    int x, y, width, height;
};

// The outer rectangle (decorations included) a window takes when asked for `requested` on a
// monitor with the work area `workArea`: the request when it lies wholly inside the area, else
// the same size centred on the area; a window wider or taller than the area starts at the area's
// left or top edge, so its title bar stays reachable.
ccWindowRect ccPlaceWindow(const ccWindowRect& workArea, const ccWindowRect& requested);

// Whether the point lies inside the rectangle.
bool ccWindowRectContains(const ccWindowRect& rect, int x, int y);

}  // namespace tarra
