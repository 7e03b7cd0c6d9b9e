/*
 * Rotates a node to fixed per-axis angles; the one-angle forms give both axes the same
 * destination. start hands the node's current rotation, the destination and 360 to ccFoldAngles,
 * which returns the start angle and stores the distance to cover in the diff field. update then
 * only interpolates start plus diff times progress.
 */
#include "actions/CCRotateTo.h"

#include "actions/ccActionTransform.h"
#include "scene/ccCreate.h"

namespace tarra {

CCRotateTo* CCRotateTo::create(float fDuration, float fDeltaAngle) {
    return ccAutoreleaseIfInitialised(
        new CCRotateTo(), [&](CCRotateTo* action) { return action->initWithDuration(fDuration, fDeltaAngle); });
}

CCRotateTo* CCRotateTo::create(float fDuration, float fDeltaAngleX, float fDeltaAngleY) {
    return ccAutoreleaseIfInitialised(new CCRotateTo(), [&](CCRotateTo* action) {
        return action->initWithDuration(fDuration, fDeltaAngleX, fDeltaAngleY);
    });
}

bool CCRotateTo::initWithDuration(float fDuration, float fDeltaAngle) {
    CCActionInterval::initWithDuration(fDuration);
    m_fDstAngleX = m_fDstAngleY = fDeltaAngle;
    return true;
}

bool CCRotateTo::initWithDuration(float fDuration, float fDeltaAngleX, float fDeltaAngleY) {
    CCActionInterval::initWithDuration(fDuration);
    m_fDstAngleX = fDeltaAngleX;
    m_fDstAngleY = fDeltaAngleY;
    return true;
}

CCObject* CCRotateTo::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCRotateTo, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_fDstAngleX, m_fDstAngleY);
    return copy;
}

void CCRotateTo::start(CCNode* target) {
    CCActionInterval::start(target);
    m_fStartAngleX = ccFoldAngles(target->getRotationX(), m_fDstAngleX, 360, m_fDiffAngleX);
    m_fStartAngleY = ccFoldAngles(target->getRotationY(), m_fDstAngleY, 360, m_fDiffAngleY);
}

void CCRotateTo::update(float time) {
    if (!m_pTarget) return;
    // At progress 1 the node stands at start + diff, as ccFoldAngles worked them out in start.
    m_pTarget->setRotationX(m_fStartAngleX + m_fDiffAngleX * time);
    m_pTarget->setRotationY(m_fStartAngleY + m_fDiffAngleY * time);
}

}  // namespace tarra
