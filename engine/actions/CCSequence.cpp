/*
 * Plays two finite-time actions back to back within one interval whose duration is their sum.
 * m_split is the first action's share of the whole progress, and m_last records which half ran
 * last (-1 before either), so update can finish, rewind, start or skip halves when one frame
 * crosses the split in either direction. Longer lists become nested pairs through the fold
 * helpers.
 */
#include "actions/CCSequence.h"

#include "actions/ccActionPairs.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCSequence::~CCSequence() {
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
}

CCSequence* CCSequence::createFromList(CCFiniteTimeAction* const* actions, size_t count) {
    return ccFoldActionList<CCSequence>(actions, count);
}

CCSequence* CCSequence::create(CCArray* arrayOfActions) { return ccFoldActionArray<CCSequence>(arrayOfActions); }

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* actionOne, CCFiniteTimeAction* actionTwo) {
    return ccAutoreleaseIfInitialised(new CCSequence(), [&](CCSequence* sequence) {
        return sequence->initWithTwoActions(actionOne, actionTwo);
    });
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* actionOne, CCFiniteTimeAction* actionTwo) {
    if (!actionOne || !actionTwo) return false;
    CCActionInterval::initWithDuration(actionOne->getDuration() + actionTwo->getDuration());
    ccReplaceRetained(m_pActions[0], actionOne);
    ccReplaceRetained(m_pActions[1], actionTwo);
    return true;
}

CCObject* CCSequence::copyWithZone(CCZone* zone) {
    auto* copy = ccCopyWithBase<CCSequence, CCActionInterval>(this, zone);
    copy->initWithTwoActions(ccAutoreleasedCopy(m_pActions[0]), ccAutoreleasedCopy(m_pActions[1]));
    return copy;
}

void CCSequence::start(CCNode* target) {
    CCActionInterval::start(target);
    // Example: 1 s followed by 3 s gives a split of 0.25.
    m_split = m_pActions[0]->getDuration() / m_fDuration;
    m_last = -1;
}

void CCSequence::stop() {
    // Only the half that last ran is stopped; before the first update there is none.
    if (m_last != -1) m_pActions[m_last]->stop();
    CCActionInterval::stop();
}

void CCSequence::update(float t) {
    int found;
    float progress;
    // A first half of zero length (split 0) gets progress 1 instead of a division by zero.
    if (t < m_split) {
        found = 0;
        progress = m_split != 0.0f ? t / m_split : 1.0f;
    } else {
        // Example with split 0.25: t = 0.5 gives the second half progress (0.5 - 0.25) / 0.75 =
        // 1/3; a second half of zero length (split 1) gets progress 1.
        found = 1;
        progress = m_split == 1.0f ? 1.0f : (t - m_split) / (1.0f - m_split);
    }

    if (found == 1) {
        // The first action always ends with progress 1, even when one frame jumped past it.
        if (m_last == -1) {
            m_pActions[0]->start(m_pTarget);
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            m_pActions[0]->update(1.0f);
            m_pActions[0]->stop();
        }
    } else if (m_last == 1) {
        // Time went backwards (reversed or eased): rewind the second action.
        m_pActions[1]->update(0.0f);
        m_pActions[1]->stop();
    }

    // An instant action in a half is performed once only.
    if (found == m_last && m_pActions[found]->isDone()) return;
    if (found != m_last) m_pActions[found]->start(m_pTarget);
    m_pActions[found]->update(progress);
    m_last = found;
}

CCActionInterval* CCSequence::reverse() {
    CCFiniteTimeAction* second = m_pActions[1]->reverse();
    CCFiniteTimeAction* first = m_pActions[0]->reverse();
    // The reversed second action runs first; both reverses are requested before the null check.
    return first && second ? createWithTwoActions(second, first) : nullptr;
}

}  // namespace tarra
