/*
 * Instantly sets a sprite's X flip to a stored value. Copies carry the value, and the reverse
 * stores the opposite one.
 */
#include "actions/CCFlipX.h"

#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra {

CCFlipX* CCFlipX::create(bool x) {
    return ccAutoreleaseIfInitialised(new CCFlipX(), [&](CCFlipX* action) { return action->initWithFlipX(x); });
}

bool CCFlipX::initWithFlipX(bool x) {
    m_bFlipX = x;
    return true;
}

CCObject* CCFlipX::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCFlipX, CCActionInstant>(this, zone);
    copy->initWithFlipX(m_bFlipX);
    return copy;
}

void CCFlipX::update(float t) {
    // Non-sprite targets fail the cast and are left alone.
    if (auto* sprite = dynamic_cast<CCSprite*>(m_pTarget)) sprite->setFlipX(m_bFlipX);
}

// Reversing CCFlipX(true) gives CCFlipX(false), a fixed setting rather than the target's earlier
// flip.
CCActionInstant* CCFlipX::reverse() { return create(!m_bFlipX); }

}  // namespace tarra
