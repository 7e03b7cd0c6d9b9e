/*
 * Each step positions the target at half the screen size minus the followed node's position,
 * optionally clamped to limits derived once from a world rectangle and the window size. The
 * followed node is retained for the action's life and copies share it. The action ends when the
 * followed node stops running.
 */
#include "actions/CCFollow.h"

#include "base/CCPointExtension.h"
#include "director/CCDirector.h"
#include "scene/CCNode.h"

namespace tarra {

// Drops the reference taken in initWithTarget or copyWithZone.
CCFollow::~CCFollow() { CC_SAFE_RELEASE(m_pobFollowedNode); }

CCFollow* CCFollow::create(CCNode* followedNode, const CCRect& rect) {
    auto* follow = new CCFollow();
    if (follow->initWithTarget(followedNode, rect)) {
        follow->autorelease();
        return follow;
    }
    // A failed init releases the object and yields null.
    follow->release();
    return nullptr;
}

bool CCFollow::initWithTarget(CCNode* followedNode, const CCRect& rect) {
    CCAssert(followedNode != nullptr, "follow needs a node to follow");
    if (!followedNode) return false;
    // Retaining before releasing the old node keeps re-init with the same node from freeing it.
    followedNode->retain();
    CC_SAFE_RELEASE(m_pobFollowedNode);
    m_pobFollowedNode = followedNode;

    // Only an exact zero rectangle disables the limits.
    m_bBoundarySet = !rect.equals(CCRectZero);
    m_bBoundaryFullyCovered = false;

    // The screen size is sampled here, so a later window resize needs a new init.
    CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    m_obFullScreenSize = CCPoint(winSize.width, winSize.height);
    m_obHalfScreenSize = m_obFullScreenSize * 0.5f;

    if (m_bBoundarySet) {
        // Limits are target positions. With a 480-wide screen and a rect from x 0 with width 1000,
        // left is -520 and right 0.
        m_fLeftBoundary = -((rect.origin.x + rect.size.width) - m_obFullScreenSize.x);
        m_fRightBoundary = -rect.origin.x;
        m_fTopBoundary = -rect.origin.y;
        m_fBottomBoundary = -((rect.origin.y + rect.size.height) - m_obFullScreenSize.y);

        // A world narrower (lower) than the screen pins that axis to the middle of its limits.
        if (m_fRightBoundary < m_fLeftBoundary) {
            // A 300-wide world on a 480 screen gives left 180 and right 0, so both become 90.
            m_fRightBoundary = m_fLeftBoundary = (m_fLeftBoundary + m_fRightBoundary) / 2;
        }
        if (m_fTopBoundary < m_fBottomBoundary) {
            m_fTopBoundary = m_fBottomBoundary = (m_fTopBoundary + m_fBottomBoundary) / 2;
        }
        if (m_fTopBoundary == m_fBottomBoundary && m_fLeftBoundary == m_fRightBoundary) {
            // With both axes pinned, step never moves the target.
            m_bBoundaryFullyCovered = true;
        }
    }
    return true;
}

CCObject* CCFollow::copyWithZone(CCZone* zone) {
    CCZone ownedZone;
    CCFollow* copy = ccCopyTarget<CCFollow>(zone, ownedZone);
    CCAction::copyWithZone(zone);
    // The copy shares the followed node and takes its own reference, releasing any node it held.
    CC_SAFE_RETAIN(m_pobFollowedNode);
    CC_SAFE_RELEASE(copy->m_pobFollowedNode);
    copy->m_pobFollowedNode = m_pobFollowedNode;
    copy->m_bBoundarySet = m_bBoundarySet;
    copy->m_bBoundaryFullyCovered = m_bBoundaryFullyCovered;
    copy->m_obHalfScreenSize = m_obHalfScreenSize;
    copy->m_obFullScreenSize = m_obFullScreenSize;
    copy->m_fLeftBoundary = m_fLeftBoundary;
    copy->m_fRightBoundary = m_fRightBoundary;
    copy->m_fTopBoundary = m_fTopBoundary;
    copy->m_fBottomBoundary = m_fBottomBoundary;
    return copy;
}

void CCFollow::step(float dt) {
    // A node at x 700 on a 480-wide screen gives x 240 - 700 = -460.
    CCPoint position = m_obHalfScreenSize - m_pobFollowedNode->getPosition();
    if (m_bBoundarySet) {
        if (m_bBoundaryFullyCovered) return;
        // Y is clamped with the bottom limit as the minimum and the top limit as the maximum.
        position = CCPoint(ccClampFloat(position.x, m_fLeftBoundary, m_fRightBoundary),
                           ccClampFloat(position.y, m_fBottomBoundary, m_fTopBoundary));
    }
    m_pTarget->setPosition(position);
}

// The action finishes once the followed node leaves the running scene.
bool CCFollow::isDone() { return !m_pobFollowedNode->isRunning(); }

void CCFollow::stop() {
    // The target is cleared before the base stop runs.
    m_pTarget = nullptr;
    CCAction::stop();
}

}  // namespace tarra
