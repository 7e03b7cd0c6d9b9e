/*
 * Builds the per-child records of the parallax scroll node. create runs init, which zeroes the
 * values, and scrollWithNode then fills them through initWithNode.
 */
#include "CCParallaxScrollOffset.h"

#include "scene/ccCreate.h"

using namespace tarra;

namespace tarravel {

CCParallaxScrollOffset* CCParallaxScrollOffset::create() {
    return ccCreateInitialised<CCParallaxScrollOffset>();
}

CCParallaxScrollOffset* CCParallaxScrollOffset::scrollWithNode(CCNode* node, const CCPoint& ratio,
                                                               const CCPoint& position, const CCPoint& offset,
                                                               const CCPoint& relVelocity) {
    CCParallaxScrollOffset* record = create();
    // Either a failed create or a null node gives null, which the scroll node treats as no record.
    return record ? record->initWithNode(node, ratio, position, offset, relVelocity) : nullptr;
}

bool CCParallaxScrollOffset::init() {
    if (!CCLayer::init()) return false;
    relVelocity = CCPoint();
    scrollOffset = CCPoint();
    setPosition(CCPoint());
    ratio = CCPoint();
    return true;
}

CCParallaxScrollOffset* CCParallaxScrollOffset::initWithNode(CCNode* node, const CCPoint& newRatio,
                                                             const CCPoint& position, const CCPoint& offset,
                                                             const CCPoint& newRelVelocity) {
    if (!node) return nullptr;
    ratio = newRatio;
    scrollOffset = offset;
    relVelocity = newRelVelocity;
    // The node is moved to the stored base, so the two start equal; the y-position update adds to
    // this base.
    origPosition = position;
    node->setPosition(position);
    node->setAnchorPoint(CCPoint(0, 0));
    theChild = node;
    return this;
}

}  // namespace tarravel
