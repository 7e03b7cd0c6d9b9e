// Scrolls its children at speeds proportional to per-child ratios and wraps a child that leaves
// its area around to the other side, so that a few copies of an image make an endless row.
// Velocities are in units of 32 points per second.
#pragma once

#include "scene/CCLayer.h"

namespace tarra {
class CCArray;
}

namespace tarravel {

class CCParallaxScrollNode : public tarra::CCLayer {
public:
    static CCParallaxScrollNode* create();
    ~CCParallaxScrollNode() override;
    bool init() override;

    using tarra::CCLayer::addChild;
    void addChild(tarra::CCNode* node, int z, const tarra::CCPoint& ratio, const tarra::CCPoint& position,
                  const tarra::CCPoint& offset, const tarra::CCPoint& relVelocity = tarra::CCPoint());
    // Forgets the node's record; the node stays a child.
    void removeChild(tarra::CCNode* node, bool cleanup) override;
    using tarra::CCLayer::removeChild;

    // Lays the objects end to end along direction, each spacing apart (by default neighbours
    // overlap by one point so that no seam shows).
    void addInfiniteScrollWithObjects(tarra::CCArray* objects, int z, const tarra::CCPoint& ratio,
                                      const tarra::CCPoint& position, const tarra::CCPoint& direction,
                                      const tarra::CCPoint& relVelocity = tarra::CCPoint(),
                                      const tarra::CCPoint& spacing = tarra::CCPoint(-1, -1));
    // The objects are a null-terminated list of nodes, laid out horizontally.
    void addInfiniteScrollXWithZ(int z, const tarra::CCPoint& ratio, const tarra::CCPoint& position,
                                 tarra::CCNode* object, ...);

    void updateWithVelocity(const tarra::CCPoint& velocity, float dt);
    void updateWithYPosition(float y, float dt);

    tarra::CCArray* getScrollOffsets() const { return scrollOffsets; }

private:
    tarra::CCSize range;
    tarra::CCArray* scrollOffsets = nullptr;
};

}  // namespace tarravel
