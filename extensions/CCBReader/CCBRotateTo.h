// Rotations of keyframe segments: straight from the start angle to the destination by the plain
// difference (no shortest-way folding), about the node's rotation, its X or its Y angle.
#pragma once

#include "actions/CCActionInterval.h"
#include "scene/CCNode.h"

namespace tarra::extension {

class CCBRotateTo : public CCActionInterval {
public:
    static CCBRotateTo* create(float fDuration, float fAngle);
    bool initWithDuration(float fDuration, float fAngle);
    CCObject* copyWithZone(CCZone* pZone) override;
    void start(CCNode* pTarget) override;
    void update(float time) override;

protected:
    virtual float angleOf(CCNode* node) { return node->getRotation(); }
    virtual void setAngle(CCNode* node, float angle) { node->setRotation(angle); }

    float mStartAngle = 0.0f;
    float mDstAngle = 0.0f;
    float mDiffAngle = 0.0f;
};

class CCBRotateXTo : public CCBRotateTo {
public:
    static CCBRotateXTo* create(float fDuration, float fAngle);
    CCObject* copyWithZone(CCZone* pZone) override;

protected:
    float angleOf(CCNode* node) override { return node->getRotationX(); }
    void setAngle(CCNode* node, float angle) override { node->setRotationX(angle); }
};

class CCBRotateYTo : public CCBRotateTo {
public:
    static CCBRotateYTo* create(float fDuration, float fAngle);
    CCObject* copyWithZone(CCZone* pZone) override;

protected:
    float angleOf(CCNode* node) override { return node->getRotationY(); }
    void setAngle(CCNode* node, float angle) override { node->setRotationY(angle); }
};

}  // namespace tarra::extension
