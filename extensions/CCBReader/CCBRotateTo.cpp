/*
 * Builds and copies the three keyframe rotation actions through two shared helpers, so the X and Y
 * variants differ from the plain rotation only in their create, copy and virtual angle accessors.
 * initWithDuration, start and update are inherited unchanged. start reads the target's current
 * angle through angleOf and stores the difference to the destination, and update then moves
 * linearly along it through setAngle.
 */
#include "CCBReader/CCBRotateTo.h"

#include "scene/ccCreate.h"

namespace tarra::extension {

namespace {

template <typename T>
T* createRotation(float duration, float angle) {
    return ccAutoreleaseIfInitialised(new T(),
                                      [&](T* action) { return action->initWithDuration(duration, angle); });
}

// A copy keeps only the duration and destination angle; its start angle and difference are worked
// out again when it starts.
template <typename T>
CCObject* copyRotation(T* self, CCZone* zone, float duration, float angle) {
    auto* copy = ccCopyWithBase<T, CCActionInterval>(self, zone);
    copy->initWithDuration(duration, angle);
    return copy;
}

}  // namespace

CCBRotateTo* CCBRotateTo::create(float fDuration, float fAngle) {
    return createRotation<CCBRotateTo>(fDuration, fAngle);
}

bool CCBRotateTo::initWithDuration(float fDuration, float fAngle) {
    if (!CCActionInterval::initWithDuration(fDuration)) return false;
    mDstAngle = fAngle;
    return true;
}

CCObject* CCBRotateTo::copyWithZone(CCZone* pZone) {
    return copyRotation(this, pZone, m_fDuration, mDstAngle);
}

void CCBRotateTo::start(CCNode* pTarget) {
    CCActionInterval::start(pTarget);
    // The start angle is read when the action starts, not when it is created. For example, from
    // 350 to 10 the difference is -340, so at time 0.5 the angle is 180.
    mStartAngle = angleOf(pTarget);
    mDiffAngle = mDstAngle - mStartAngle;
}

void CCBRotateTo::update(float time) {
    // Does nothing while there is no target.
    if (m_pTarget) setAngle(m_pTarget, mStartAngle + mDiffAngle * time);
}

CCBRotateXTo* CCBRotateXTo::create(float fDuration, float fAngle) {
    return createRotation<CCBRotateXTo>(fDuration, fAngle);
}

CCObject* CCBRotateXTo::copyWithZone(CCZone* pZone) {
    return copyRotation(this, pZone, m_fDuration, mDstAngle);
}

CCBRotateYTo* CCBRotateYTo::create(float fDuration, float fAngle) {
    return createRotation<CCBRotateYTo>(fDuration, fAngle);
}

CCObject* CCBRotateYTo::copyWithZone(CCZone* pZone) {
    return copyRotation(this, pZone, m_fDuration, mDstAngle);
}

}  // namespace tarra::extension
