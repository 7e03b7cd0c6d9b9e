/*
 * Interpolates opacity from the value read at start to a fixed end value. start captures the start
 * opacity, and update blends it toward the end value.
 */
#include "actions/CCFadeTo.h"

#include "actions/ccActionColour.h"
#include "scene/ccCreate.h"

namespace tarra {

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity) {
    // The action is autoreleased only if initialisation succeeds.
    return ccAutoreleaseIfInitialised(
        new CCFadeTo(), [&](CCFadeTo* action) { return action->initWithDuration(duration, opacity); });
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity) {
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

CCObject* CCFadeTo::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCFadeTo, CCActionInterval>(this, zone);
    // The copy is re-initialised with this action's duration and end opacity.
    copy->initWithDuration(m_fDuration, m_toOpacity);
    return copy;
}

void CCFadeTo::start(CCNode* pTarget) {
    CCActionInterval::start(pTarget);
    // Read on every start; with no colour interface the previous start value stays.
    if (CCRGBAProtocol* rgba = ccRGBATarget(pTarget)) m_fromOpacity = rgba->getOpacity();
}

void CCFadeTo::update(float time) {
    CCRGBAProtocol* rgba = ccRGBATarget(m_pTarget);
    if (!rgba) return;
    // The subtraction happens in int, so fading 200 to 50 gives -150, and time 0.5 passes 125.
    const float difference = static_cast<float>(m_toOpacity - m_fromOpacity);
    rgba->setOpacity(ccTruncatedByte(m_fromOpacity + difference * time));
}

}  // namespace tarra
