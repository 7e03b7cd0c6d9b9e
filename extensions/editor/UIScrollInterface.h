// Touch routing of the scrolling containers: presses, moves and releases on the container itself
// and touches on its descendants that it may take over. Points are world coordinates.
#pragma once

#include "base/CCGeometry.h"

namespace tarra::extension {

class UIWidget;

class UIScrollInterface {
public:
    virtual ~UIScrollInterface() = default;

protected:
    virtual void handlePress(const CCPoint& touchPoint) = 0;
    virtual void handleMove(const CCPoint& touchPoint) = 0;
    virtual void handleRelease(const CCPoint& touchPoint) = 0;
    virtual void interceptTouchEvent(int handleState, UIWidget* sender, const CCPoint& touchPoint) = 0;
};

}  // namespace tarra::extension
