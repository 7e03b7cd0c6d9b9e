/*
 * Rotates a node by fixed per-axis angles, relative to its rotation when the action starts. start
 * reads the node's current X and Y rotation, and update adds the delta scaled by progress; the
 * one-angle forms use the same delta on both axes.
 */
#include "actions/CCRotateBy.h"

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCRotateBy* CCRotateBy::create(float fDuration, float fDeltaAngle) {
    return create(fDuration, fDeltaAngle, fDeltaAngle);
}

CCRotateBy* CCRotateBy::create(float fDuration, float fDeltaAngleX, float fDeltaAngleY) {
    return ccAutoreleaseIfInitialised(new CCRotateBy(), [&](CCRotateBy* action) {
        return action->initWithDuration(fDuration, fDeltaAngleX, fDeltaAngleY);
    });
}

bool CCRotateBy::initWithDuration(float fDuration, float fDeltaAngle) {
    return initWithDuration(fDuration, fDeltaAngle, fDeltaAngle);
}

bool CCRotateBy::initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY) {
    CCActionInterval::initWithDuration(fDuration);
    m_fAngleX = fDeltaAngleX;
    m_fAngleY = fDeltaAngleY;
    return true;
}

CCObject* CCRotateBy::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCRotateBy, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_fAngleX, m_fAngleY);
    return copy;
}

void CCRotateBy::start(CCNode* target) {
    CCActionInterval::start(target);
    m_fStartAngleX = target->getRotationX();
    m_fStartAngleY = target->getRotationY();
}

void CCRotateBy::update(float time) {
    if (!m_pTarget) return;
    // Example: a start of 30, a delta of 90 and progress 0.5 set 75.
    m_pTarget->setRotationX(m_fStartAngleX + m_fAngleX * time);
    m_pTarget->setRotationY(m_fStartAngleY + m_fAngleY * time);
}

// Negated deltas over the same duration take the node back from the end point to where it started.
CCActionInterval* CCRotateBy::reverse() { return create(m_fDuration, -m_fAngleX, -m_fAngleY); }

}  // namespace tarra
