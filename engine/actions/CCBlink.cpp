#include "actions/CCBlink.h"

#include <cmath>

#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCBlink* CCBlink::create(float duration, unsigned int uBlinks) {
    return ccAutoreleaseIfInitialised(
        new CCBlink(), [&](CCBlink* action) { return action->initWithDuration(duration, uBlinks); });
}

bool CCBlink::initWithDuration(float duration, unsigned int uBlinks) {
    CCActionInterval::initWithDuration(duration);
    m_nTimes = uBlinks;
    return true;
}

CCObject* CCBlink::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCBlink, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_nTimes);
    return copy;
}

void CCBlink::start(CCNode* pTarget) {
    CCActionInterval::start(pTarget);
    m_bOriginalState = pTarget->isVisible();
}

void CCBlink::stop() {
    if (m_pTarget) m_pTarget->setVisible(m_bOriginalState);
    CCActionInterval::stop();
}

void CCBlink::update(float time) {
    // The last frame writes nothing: stop() restores the starting visibility.
    if (!m_pTarget || isDone()) return;
    // With no blinks the slice is infinite and the node stays hidden until the action stops.
    const float slice = 1.0f / static_cast<float>(m_nTimes);
    const float m = fmodf(time, slice);
    m_pTarget->setVisible(m > slice / 2);
}

CCActionInterval* CCBlink::reverse() { return create(m_fDuration, m_nTimes); }

}  // namespace tarra
