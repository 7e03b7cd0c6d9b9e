// Where a window goes on its monitor.
#pragma once

#include <vector>

namespace tarra {

struct ccWindowRect {
    int x, y, width, height;
};

// One monitor: its whole rectangle and its work area, the part that panels and docks leave free
// (empty when the window system does not tell it).
struct ccMonitorArea {
    ccWindowRect bounds;
    ccWindowRect workArea;
};

// The outer rectangle (decorations included) a window takes when asked for `requested` on a
// monitor with the work area `workArea`: the request when it lies wholly inside the area, else
// the same size centred on the area; a window wider or taller than the area starts at the area's
// left or top edge, so its title bar stays reachable.
ccWindowRect ccPlaceWindow(const ccWindowRect& workArea, const ccWindowRect& requested);

// The outer rectangle for `requested` when the application asks for its content at (x, y): the
// monitor is the one whose whole rectangle holds that point (a point under a panel still names
// its monitor), else the first one, the primary; the window is then fitted into that monitor's
// work area, or its whole rectangle when the work area is empty. False, with `placed` untouched,
// when no monitor has a size.
bool ccPlaceWindowOnMonitors(const std::vector<ccMonitorArea>& monitors, int x, int y,
                             const ccWindowRect& requested, ccWindowRect* placed);

// Whether the point lies inside the rectangle.
bool ccWindowRectContains(const ccWindowRect& rect, int x, int y);

}  // namespace tarra
