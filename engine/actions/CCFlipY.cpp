/*
 * Instantly sets a sprite's Y flip to a stored value. Copies carry the value, and the reverse
 * stores the opposite one.
 */
#include "actions/CCFlipY.h"

#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra {

CCFlipY* CCFlipY::create(bool y) {
    return ccAutoreleaseIfInitialised(new CCFlipY(), [&](CCFlipY* action) { return action->initWithFlipY(y); });
}

bool CCFlipY::initWithFlipY(bool y) {
    m_bFlipY = y;
    return true;
}

CCObject* CCFlipY::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCFlipY, CCActionInstant>(this, zone);
    copy->initWithFlipY(m_bFlipY);
    return copy;
}

void CCFlipY::update(float t) {
    // Non-sprite targets fail the cast and are left alone.
    if (auto* sprite = dynamic_cast<CCSprite*>(m_pTarget)) sprite->setFlipY(m_bFlipY);
}

// Reversing CCFlipY(true) gives CCFlipY(false), a fixed setting rather than the target's earlier
// flip.
CCActionInstant* CCFlipY::reverse() { return create(!m_bFlipY); }

}  // namespace tarra
