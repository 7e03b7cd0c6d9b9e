// The record of one child of a parallax scroll node: its ratio, starting position, wrap distance
// and own extra velocity. Used as a record, never drawn.
#pragma once

#include "scene/CCLayer.h"

namespace tarravel {

class CCParallaxScrollOffset : public tarra::CCLayer {
public:
    static CCParallaxScrollOffset* create();
    static CCParallaxScrollOffset* scrollWithNode(tarra::CCNode* node, const tarra::CCPoint& ratio,
                                                  const tarra::CCPoint& position,
                                                  const tarra::CCPoint& offset,
                                                  const tarra::CCPoint& relVelocity = tarra::CCPoint());
    bool init() override;
    // Stores the values, moves the node to position with anchor (0, 0) and keeps it as the child
    // it describes; null for a null node.
    CCParallaxScrollOffset* initWithNode(tarra::CCNode* node, const tarra::CCPoint& ratio,
                                         const tarra::CCPoint& position, const tarra::CCPoint& offset,
                                         const tarra::CCPoint& relVelocity = tarra::CCPoint());

    virtual tarra::CCPoint getScrollOffset() { return scrollOffset; }
    virtual void setScrollOffset(tarra::CCPoint value) { scrollOffset = value; }
    virtual tarra::CCPoint getOrigPosition() { return origPosition; }
    virtual void setOrigPosition(tarra::CCPoint value) { origPosition = value; }
    virtual tarra::CCPoint getRelVelocity() { return relVelocity; }
    virtual void setRelVelocity(tarra::CCPoint value) { relVelocity = value; }
    virtual tarra::CCPoint getRatio() { return ratio; }
    virtual void setRatio(tarra::CCPoint value) { ratio = value; }
    virtual tarra::CCPoint getBuffer() { return buffer; }
    virtual void setBuffer(tarra::CCPoint value) { buffer = value; }
    virtual tarra::CCNode* getTheChild() { return theChild; }
    virtual void setTheChild(tarra::CCNode* value) { theChild = value; }

private:
    tarra::CCPoint scrollOffset;
    tarra::CCPoint origPosition;
    tarra::CCPoint relVelocity;
    tarra::CCPoint ratio;
    tarra::CCPoint buffer;
    tarra::CCNode* theChild = nullptr;  // not retained: the scroll node holds it as a child
};

}  // namespace tarravel
