/*
 * Each child that moves has a record in scrollOffsets, which init retains and the destructor
 * releases. The two updates walk only these records. updateWithVelocity shifts each child by its
 * ratio and wraps it by its offset once it leaves the window area. updateWithYPosition instead
 * sets each child's y from its original y. Endless rows are built by laying nodes end to end and
 * giving every node the row's total length as its wrap offset.
 */
#include "CCParallaxScrollNode.h"

#include <cmath>
#include <cstdarg>

#include "CCParallaxScrollOffset.h"
#include "base/CCArray.h"
#include "base/ccMacros.h"
#include "director/CCDirector.h"
#include "scene/ccCreate.h"

using namespace tarra;

namespace tarravel {

namespace {
constexpr float kPointsPerUnit = 32.0f;

float Sign(float value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; }
}  // namespace

CCParallaxScrollNode* CCParallaxScrollNode::create() { return ccCreateInitialised<CCParallaxScrollNode>(); }

CCParallaxScrollNode::~CCParallaxScrollNode() { CC_SAFE_RELEASE(scrollOffsets); }

bool CCParallaxScrollNode::init() {
    if (!CCLayer::init()) return false;
    scrollOffsets = CCArray::create();
    scrollOffsets->retain();
    // The window size is the wrap limit on both axes.
    range = CCDirector::sharedDirector()->getWinSize();
    setAnchorPoint(CCPoint(0, 0));
    return true;
}

void CCParallaxScrollNode::addChild(CCNode* node, int z, const CCPoint& ratio, const CCPoint& position,
                                    const CCPoint& offset, const CCPoint& relVelocity) {
    if (!node) return;
    node->setAnchorPoint(CCPoint(0, 0));
    // If no record is made, the node is still added as a child, but no update ever moves it.
    if (CCParallaxScrollOffset* record =
            CCParallaxScrollOffset::scrollWithNode(node, ratio, position, offset, relVelocity)) {
        scrollOffsets->addObject(record);
    }
    CCLayer::addChild(node, z, node->getTag());
}

// The search stops at the first matching record, so a node added twice keeps its second record.
void CCParallaxScrollNode::removeChild(CCNode* node, bool) {
    CCObject* item = nullptr;
    CCARRAY_FOREACH(scrollOffsets, item) {
        auto* record = static_cast<CCParallaxScrollOffset*>(item);
        if (record->getTheChild() == node) {
            scrollOffsets->removeObject(record, true);
            return;
        }
    }
}

void CCParallaxScrollNode::addInfiniteScrollWithObjects(CCArray* objects, int z, const CCPoint& ratio,
                                                        const CCPoint& position, const CCPoint& direction,
                                                        const CCPoint& relVelocity, const CCPoint& spacing) {
    if (!objects || objects->count() == 0) return;
    CCPoint total;
    CCObject* item = nullptr;
    CCARRAY_FOREACH(objects, item) {
        const CCSize& size = static_cast<CCNode*>(item)->getContentSize();
        // Example: three nodes 100 points wide with direction (1, 0) and spacing -1 give x = 3 ×
        // 99 = 297. Since direction.y is 0, y adds the full heights, 300.
        total.x += size.width + direction.x * spacing.x;
        total.y += size.height + direction.y * spacing.y;
    }
    CCPoint p = position;
    CCARRAY_FOREACH(objects, item) {
        auto* node = static_cast<CCNode*>(item);
        addChild(node, z, ratio, p, total, relVelocity);
        const CCSize& size = node->getContentSize();
        p.x += direction.x * (size.width + spacing.x);
        p.y += direction.y * (size.height + spacing.y);
    }
}

void CCParallaxScrollNode::addInfiniteScrollXWithZ(int z, const CCPoint& ratio, const CCPoint& position,
                                                   CCNode* object, ...) {
    CCArray* objects = CCArray::create();
    va_list args;
    va_start(args, object);
    // The list ends at the first null argument; a null first object yields an empty array and
    // nothing is added.
    for (CCNode* node = object; node; node = va_arg(args, CCNode*)) objects->addObject(node);
    va_end(args);
    addInfiniteScrollWithObjects(objects, z, ratio, position, CCPoint(1, 0));
}

void CCParallaxScrollNode::updateWithVelocity(const CCPoint& velocity, float dt) {
    CCPoint v(velocity.x * kPointsPerUnit, velocity.y * kPointsPerUnit);
    CCObject* item = nullptr;
    CCARRAY_FOREACH(scrollOffsets, item) {
        auto* record = static_cast<CCParallaxScrollOffset*>(item);
        CCNode* child = record->getTheChild();
        CCPoint ratio = record->getRatio();
        CCPoint rel = record->getRelVelocity();
        // Example: velocity (-2, 0), dt 0.5 and ratio (0.5, 0) give move.x = -64 × 0.5 × 0.5 = -16
        // points.
        CCPoint move((v.x + rel.x * kPointsPerUnit) * dt * ratio.x,
                     (v.y + rel.y * kPointsPerUnit) * dt * ratio.y);
        CCPoint p = child->getPosition();
        p.x += move.x;
        p.y += move.y;
        child->setPosition(p);

        const CCSize& size = child->getContentSize();
        CCPoint offset = record->getScrollOffset();
        // A child wraps only in its direction of travel. Moving left, it wraps once its right edge
        // passes 0; moving right, once its left edge passes the width. The jump is the offset's
        // size whatever the offset's sign.
        if ((move.x < 0 && p.x + size.width < 0) || (move.x > 0 && p.x > range.width)) {
            p.x += -Sign(move.x) * std::fabs(offset.x);
            child->setPosition(p);
        }
        if ((move.y < 0 && p.y + size.height < 0) || (move.y > 0 && p.y > range.height)) {
            p.y += -Sign(move.y) * std::fabs(offset.y);
            child->setPosition(p);
        }
    }
}

// The y is set outright rather than accumulated, and x and wrapping are left alone.
void CCParallaxScrollNode::updateWithYPosition(float y, float) {
    CCObject* item = nullptr;
    CCARRAY_FOREACH(scrollOffsets, item) {
        auto* record = static_cast<CCParallaxScrollOffset*>(item);
        CCNode* child = record->getTheChild();
        child->setPosition(
            CCPoint(child->getPositionX(), record->getOrigPosition().y + y * record->getRatio().y));
    }
}

}  // namespace tarravel
