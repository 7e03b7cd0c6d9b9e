// Where the window goes on its monitor: where the application asks when it fits there, else
// centred on the monitor's work area.
#include <gtest/gtest.h>

#include "platform/linux/ccWindowPlacement.h"

using tarra::ccPlaceWindow;
using tarra::ccWindowRect;

namespace {

struct Placement {
    const char* what;
    ccWindowRect workArea;
    ccWindowRect requested;  // outer rectangle, decorations included
    int x, y;                // where it ends
};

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

TEST(WindowPlacement, RectangleContainsItsTopLeftButNotItsFarEdges) {
    const ccWindowRect monitor{1920, 0, 1280, 800};
    EXPECT_TRUE(tarra::ccWindowRectContains(monitor, 1920, 0));
    EXPECT_TRUE(tarra::ccWindowRectContains(monitor, 3199, 799));
    EXPECT_FALSE(tarra::ccWindowRectContains(monitor, 3200, 10));
    EXPECT_FALSE(tarra::ccWindowRectContains(monitor, 2000, 800));
    EXPECT_FALSE(tarra::ccWindowRectContains(monitor, 1919, 10));
}

}  // namespace
