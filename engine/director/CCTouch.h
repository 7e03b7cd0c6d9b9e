// One touch (on this platform: a press of the mouse button) with its current, previous and start
// points in view coordinates.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"

namespace tarra {

class CCTouch : public CCObject {
public:
    CCTouch() = default;

    void setTouchInfo(int id, float x, float y);
    // The GL view's slot number of this touch, 0 to 4.
    int getID() const { return m_nId; }

    // View coordinates: design-resolution points from the viewport's top-left corner, y down.
    CCPoint getLocationInView() const { return m_point; }
    CCPoint getPreviousLocationInView() const { return m_prevPoint; }
    CCPoint getStartLocationInView() const { return m_startPoint; }

    // The same points in GL coordinates (origin bottom-left), converted when called.
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    CCPoint getDelta() const;

private:
    int m_nId = 0;
    bool m_startPointCaptured = false;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

// Opaque event travelling beside touches; always null on this platform.
class CCEvent : public CCObject {};

}  // namespace tarra
