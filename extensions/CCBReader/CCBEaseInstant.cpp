/*
 * Wraps an interval action so that every step drives the inner action straight to its end
 * (progress 1), or to its start (progress 0) when the step value is negative.
 */
#include "CCBReader/CCBEaseInstant.h"

namespace tarra::extension {

CCBEaseInstant* CCBEaseInstant::create(CCActionInterval* pAction) {
    return ccAutoreleaseIfInitialised(new CCBEaseInstant(),
                                      [&](CCBEaseInstant* ease) { return ease->initWithAction(pAction); });
}

CCObject* CCBEaseInstant::copyWithZone(CCZone* pZone) {
    CCZone ownedZone;
    auto* copy = ccCopyTarget<CCBEaseInstant>(pZone, ownedZone);
    CCActionInterval::copyWithZone(pZone);
    copy->initWithAction(autoreleasedInnerCopy());
    return copy;
}

void CCBEaseInstant::update(float dt) {
    // A wrapper without an inner action does nothing; e.g. dt 0.3 becomes 1.0.
    if (m_pInner) m_pInner->update(dt < 0 ? 0.0f : 1.0f);
}

}  // namespace tarra::extension
