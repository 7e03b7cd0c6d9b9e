/*
 * Moves a node's colour in a straight line from the colour it has at start to a fixed colour.
 * start stores the current colour, and update interpolates each component by progress and
 * truncates the result toward zero.
 */
#include "actions/CCTintTo.h"

#include "actions/ccActionColour.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

GLubyte tintComponent(GLubyte from, GLubyte to, float time) {
    // to - from is computed as an int, so a falling component stays negative. Example: from 200 to
    // 100 at time 0.25 gives 175.
    return ccTruncatedByte(from + static_cast<float>(to - from) * time);
}

}  // namespace

CCTintTo* CCTintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    return ccAutoreleaseIfInitialised(new CCTintTo(), [&](CCTintTo* action) {
        return action->initWithDuration(duration, red, green, blue);
    });
}

bool CCTintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    CCActionInterval::initWithDuration(duration);
    m_to = ccc3(red, green, blue);
    return true;
}

CCObject* CCTintTo::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCTintTo, CCActionInterval>(this, zone);
    copy->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b);
    return copy;
}

void CCTintTo::start(CCNode* pTarget) {
    CCActionInterval::start(pTarget);
    if (CCRGBAProtocol* rgba = ccRGBATarget(pTarget)) m_from = rgba->getColor();
}

void CCTintTo::update(float time) {
    CCRGBAProtocol* rgba = ccRGBATarget(m_pTarget);
    if (!rgba) return;
    rgba->setColor(ccc3(tintComponent(m_from.r, m_to.r, time), tintComponent(m_from.g, m_to.g, time),
                        tintComponent(m_from.b, m_to.b, time)));
}

}  // namespace tarra
