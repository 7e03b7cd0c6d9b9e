/*
 * Mirrors the bounce curve in time and value, 1 − f(1 − t), and reverses into a bounce-out.
 */
#include "actions/CCEaseBounceIn.h"

#include "actions/CCEaseBounceOut.h"

namespace tarra {

void CCEaseBounceIn::update(float t) { m_pInner->update(1 - bounceCurve(1 - t)); }

CCActionInterval* CCEaseBounceIn::reverse() { return CCEaseBounceOut::create(m_pInner->reverse()); }

}  // namespace tarra
