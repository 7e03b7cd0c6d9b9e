// Arithmetic shared by the transform actions.
#pragma once

#include <cmath>

#include "base/CCGeometry.h"
#include "scene/CCNode.h"

namespace tarra {

// Reduces a start angle into (-wrap, wrap), keeping its sign, and returns it; `difference` gets the
// turn to the destination folded into -180..180 (an exact +-180 is kept), the short way round.
inline float ccFoldAngles(float current, float destination, float wrap, float& difference) {
    const float start = current > 0 ? fmodf(current, wrap) : fmodf(current, -wrap);
    difference = destination - start;
    if (difference > 180) difference -= 360;
    if (difference < -180) difference += 360;
    return start;
}

// Moves a node to start + offset so that several actions (and any other code) can move it in the
// same frames: whatever moved the node since `previous` was written is first carried into `start`.
inline void ccStackPosition(CCNode* node, CCPoint& start, CCPoint& previous, const CCPoint& offset) {
    start = start + (node->getPosition() - previous);
    const CCPoint next = start + offset;
    node->setPosition(next);
    previous = next;
}

}  // namespace tarra
