// Where the window goes on its monitor: where the application asks when it fits there, else
// centred on the monitor's work area.
#include <gtest/gtest.h>

#include "platform/linux/ccWindowPlacement.h"

using tarra::ccMonitorArea;
using tarra::ccPlaceWindow;
using tarra::ccWindowRect;

namespace {

// Each row gives the monitor's work area, the requested outer rectangle and the top-left corner
// expected from ccPlaceWindow. The size must come back unchanged in every row.
struct Placement {
    const char* what;
    ccWindowRect workArea;
    ccWindowRect requested;  // outer rectangle, decorations included
    int x, y;                // where it ends
};

// Centring adds half the free space to the work-area origin. On 1280x800, a 1136x640 window goes
// to (1280 - 1136) / 2 = 72 and (800 - 640) / 2 = 80, and under a 32-pixel panel y is 32 + (768 -
// 640) / 2 = 96. One pixel too wide rounds down, since 199 / 2 = 99. An axis where the window is
// larger than the area takes the area's origin instead.
const Placement kPlacements[] = {
    {"1136x640 at (200, 200) on 1920x1080: stays", {0, 0, 1920, 1080}, {200, 200, 1136, 640}, 200, 200},
    {"on 1280x800 the right and bottom edges would be off: centred",
     {0, 0, 1280, 800},
     {200, 200, 1136, 640},
     72,
     80},
    {"with a 30-pixel title bar and 1-pixel borders", {0, 0, 1280, 800}, {199, 170, 1138, 671}, 71, 64},
    {"a work area under a 32-pixel top panel", {0, 32, 1280, 768}, {200, 200, 1136, 640}, 72, 96},
    {"fits exactly against the right and bottom edges", {0, 0, 1336, 840}, {200, 200, 1136, 640}, 200, 200},
    {"one pixel too wide", {0, 0, 1335, 840}, {200, 200, 1136, 640}, 99, 100},
    {"only the bottom is off: centred all the same", {0, 0, 1920, 800}, {200, 200, 1136, 640}, 392, 80},
    {"left of the area", {0, 0, 1920, 1080}, {-50, 200, 1136, 640}, 392, 220},
    {"above the area", {0, 0, 1920, 1080}, {200, -1, 1136, 640}, 392, 220},
    {"a second monitor to the right", {1920, 0, 1280, 800}, {2120, 200, 1136, 640}, 1992, 80},
    {"on the second monitor, fitting", {1920, 0, 1920, 1080}, {2120, 200, 1136, 640}, 2120, 200},
    {"larger than the area: top-left corner on it", {0, 0, 1024, 600}, {200, 200, 1136, 640}, 0, 0},
    {"wider only: at the left edge, centred vertically", {100, 0, 1024, 800}, {200, 200, 1136, 640}, 100, 80},
};

TEST(WindowPlacement, FitsWhereAskedOrMovesOntoTheWorkArea) {
    for (const Placement& p : kPlacements) {
        ccWindowRect placed = ccPlaceWindow(p.workArea, p.requested);
        EXPECT_EQ(placed.x, p.x) << p.what;
        EXPECT_EQ(placed.y, p.y) << p.what;
        EXPECT_EQ(placed.width, p.requested.width) << p.what;
        EXPECT_EQ(placed.height, p.requested.height) << p.what;
    }
}

// Two monitors side by side: the primary 1920x1080 with a 40-pixel panel at its bottom, the
// second 1280x1024 to its right with a 32-pixel panel at its top.
const ccMonitorArea kPrimary{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
// The work area starts 32 pixels down, so centring here gives x = 1920 + (1280 - 1136) / 2 = 1992
// and y = 32 + (992 - 640) / 2 = 208.
const ccMonitorArea kRight{{1920, 0, 1280, 1024}, {1920, 32, 1280, 992}};
// A second monitor left of the primary (negative coordinates) whose work area is unknown.
const ccMonitorArea kLeftUnknownArea{{-1024, 0, 1024, 768}, {0, 0, 0, 0}};

// A 1136x640 window without decorations asked for at (x, y).
struct MonitorPlacement {
    const char* what;
    // The first entry is the one used when no monitor holds the point.
    std::vector<ccMonitorArea> monitors;  // the primary first
    int x, y;
    // False means no monitor could take the window, and the output rectangle must then be left
    // alone.
    bool placed;
    int placedX, placedY;
};

// The monitor whose full rectangle holds the point is chosen, whatever the list order. A point on
// no monitor falls back to the first one, centred on its work area: (1920 - 1136) / 2 = 392 and
// (1040 - 640) / 2 = 200. An all-zero work area means the whole monitor is used; there the window
// is wider than 1024, so x = -1024, and y = (768 - 640) / 2 = 64.
const MonitorPlacement kMonitorPlacements[] = {
    {"on the primary, fitting", {kPrimary, kRight}, 100, 100, true, 100, 100},
    {"on the second, fitting", {kPrimary, kRight}, 2000, 100, true, 2000, 100},
    {"under the second's top panel: centred on it", {kPrimary, kRight}, 2000, 10, true, 1992, 208},
    {"under the primary's bottom panel: centred on it", {kPrimary, kRight}, 100, 1060, true, 392, 200},
    {"right of every monitor: the primary", {kPrimary, kRight}, 4000, 100, true, 392, 200},
    {"in the gap below the second: the primary", {kPrimary, kRight}, 2000, 1050, true, 392, 200},
    {"no work area: the whole monitor", {kPrimary, kLeftUnknownArea}, -900, 50, true, -1024, 64},
    {"the first listed lies right of the point", {kRight, kPrimary}, 100, 100, true, 100, 100},
    {"the primary alone, the point off it", {kPrimary}, -50, -50, true, 392, 200},
    {"no monitor", {}, 100, 100, false, 0, 0},
    {"a monitor of no size", {{{0, 0, 0, 0}, {0, 0, 0, 0}}}, 100, 100, false, 0, 0},
};

TEST(WindowPlacement, TheMonitorHoldingThePointTakesTheWindow) {
    for (const MonitorPlacement& p : kMonitorPlacements) {
        SCOPED_TRACE(p.what);
        const ccWindowRect requested{p.x, p.y, 1136, 640};
        // The rectangle is filled with -1 so the test can see that a failing call leaves it
        // untouched.
        ccWindowRect placed{-1, -1, -1, -1};
        EXPECT_EQ(tarra::ccPlaceWindowOnMonitors(p.monitors, p.x, p.y, requested, &placed), p.placed);
        if (!p.placed) {
            EXPECT_EQ(placed.x, -1);  // untouched
            continue;
        }
        EXPECT_EQ(placed.x, p.placedX);
        EXPECT_EQ(placed.y, p.placedY);
        EXPECT_EQ(placed.width, 1136);
        EXPECT_EQ(placed.height, 640);
    }
}

// Containment is half-open, covering x up to x + width - 1 and y up to y + height - 1. So (3199,
// 799) is inside, while x = 3200 or y = 800 is not.
TEST(WindowPlacement, RectangleContainsItsTopLeftButNotItsFarEdges) {
    const ccWindowRect monitor{1920, 0, 1280, 800};
    EXPECT_TRUE(tarra::ccWindowRectContains(monitor, 1920, 0));
    EXPECT_TRUE(tarra::ccWindowRectContains(monitor, 3199, 799));
    EXPECT_FALSE(tarra::ccWindowRectContains(monitor, 3200, 10));
    EXPECT_FALSE(tarra::ccWindowRectContains(monitor, 2000, 800));
    EXPECT_FALSE(tarra::ccWindowRectContains(monitor, 1919, 10));
}

}  // namespace
