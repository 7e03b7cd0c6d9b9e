/*
 * Passes the bounce curve unchanged and reverses into a bounce-in over the reversed inner action.
 */
#include "actions/CCEaseBounceOut.h"

#include "actions/CCEaseBounceIn.h"

namespace tarra {

void CCEaseBounceOut::update(float t) { m_pInner->update(bounceCurve(t)); }

CCActionInterval* CCEaseBounceOut::reverse() { return CCEaseBounceIn::create(m_pInner->reverse()); }

}  // namespace tarra
