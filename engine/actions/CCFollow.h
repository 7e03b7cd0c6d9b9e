// Moves its target (typically a layer) so that the followed node stays in the middle of the
// screen, optionally kept inside a world rectangle.
#pragma once

#include "actions/CCAction.h"
#include "base/CCGeometry.h"

namespace tarra {

class CCFollow : public CCAction {
public:
    ~CCFollow() override;

    // A zero rectangle (CCRectZero) means no boundary.
    static CCFollow* create(CCNode* followedNode, const CCRect& rect = CCRectZero);
    bool initWithTarget(CCNode* followedNode, const CCRect& rect = CCRectZero);

    CCObject* copyWithZone(CCZone* zone) override;
    void step(float dt) override;
    bool isDone() override;
    void stop() override;

protected:
    CCNode* m_pobFollowedNode = nullptr;
    bool m_bBoundarySet = false;
    bool m_bBoundaryFullyCovered = false;
    CCPoint m_obHalfScreenSize;
    CCPoint m_obFullScreenSize;
    float m_fLeftBoundary = 0.0f;
    float m_fRightBoundary = 0.0f;
    float m_fTopBoundary = 0.0f;
    float m_fBottomBoundary = 0.0f;
};

}  // namespace tarra
