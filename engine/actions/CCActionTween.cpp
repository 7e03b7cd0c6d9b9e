/*
 * Hands a tween-capable target a value moving from m_fFrom to m_fTo. start finds the delegate and
 * computes the span, and update passes the interpolated value together with the key.
 */
#include "actions/CCActionTween.h"

#include "platform/CCCommon.h"
#include "scene/CCNode.h"
#include "scene/ccCreate.h"

namespace tarra {

CCActionTween* CCActionTween::create(float duration, const char* key, float from, float to) {
    return ccAutoreleaseIfInitialised(
        new CCActionTween(), [&](CCActionTween* a) { return a->initWithDuration(duration, key, from, to); });
}

bool CCActionTween::initWithDuration(float duration, const char* key, float from, float to) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    // A null key becomes an empty string, so m_strKey always holds a valid string.
    m_strKey = key ? key : "";
    m_fFrom = from;
    m_fTo = to;
    return true;
}

CCObject* CCActionTween::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCActionTween* copy = ccCopyTarget<CCActionTween>(zone, ownedZone);
    CCActionInterval::copyWithZone(zone);
    copy->initWithDuration(m_fDuration, m_strKey.c_str(), m_fFrom, m_fTo);
    return copy;
}

void CCActionTween::start(CCNode* target) {
    // Looked up once here rather than cast blindly at every update.
    m_pDelegate = dynamic_cast<CCActionTweenDelegate*>(target);
    if (!m_pDelegate) CCLog("CCActionTween: the target of \"%s\" takes no tweens", m_strKey.c_str());
    CCActionInterval::start(target);
    m_fDelta = m_fTo - m_fFrom;
}

void CCActionTween::update(float t) {
    // Computed as `to` minus what remains: from 10 to 30 (delta 20), t = 0.25 gives 30 - 20 * 0.75
    // = 15, and t = 1 gives exactly 30.
    if (m_pDelegate) m_pDelegate->updateTweenAction(m_fTo - m_fDelta * (1 - t), m_strKey.c_str());
}

// Swaps the two ends and keeps the duration and key.
CCActionInterval* CCActionTween::reverse() { return create(m_fDuration, m_strKey.c_str(), m_fTo, m_fFrom); }

}  // namespace tarra
