/*
 * Shifts a node's colour by signed amounts per component, measured from the colour it has when the
 * action starts. start records that colour as shorts. update adds delta times progress and
 * truncates the result to a byte, and reverse builds a tint with every delta negated.
 */
#include "actions/CCTintBy.h"

#include "actions/ccActionColour.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// Example: from 200 with delta 100 gives 250 at time 0.5. At time 1 it gives 300, which the byte
// wraps to 44.
GLubyte tintComponent(GLshort from, GLshort delta, float time) {
    return ccTruncatedByte(static_cast<float>(from) + static_cast<float>(delta) * time);
}

}  // namespace

CCTintBy* CCTintBy::create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue) {
    return ccAutoreleaseIfInitialised(new CCTintBy(), [&](CCTintBy* action) {
        return action->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue);
    });
}

bool CCTintBy::initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue) {
    CCActionInterval::initWithDuration(duration);
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return true;
}

CCObject* CCTintBy::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCTintBy, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_deltaR, m_deltaG, m_deltaB);
    return copy;
}

void CCTintBy::start(CCNode* pTarget) {
    CCActionInterval::start(pTarget);
    // Without a colour interface the from values keep whatever they held before, and update then
    // leaves the node alone.
    if (CCRGBAProtocol* rgba = ccRGBATarget(pTarget)) {
        const ccColor3B color = rgba->getColor();
        m_fromR = color.r;
        m_fromG = color.g;
        m_fromB = color.b;
    }
}

void CCTintBy::update(float time) {
    CCRGBAProtocol* rgba = ccRGBATarget(m_pTarget);
    if (!rgba) return;
    rgba->setColor(ccc3(tintComponent(m_fromR, m_deltaR, time), tintComponent(m_fromG, m_deltaG, time),
                        tintComponent(m_fromB, m_deltaB, time)));
}

CCActionInterval* CCTintBy::reverse() {
    return create(m_fDuration, static_cast<GLshort>(-m_deltaR), static_cast<GLshort>(-m_deltaG),
                  static_cast<GLshort>(-m_deltaB));
}

}  // namespace tarra
