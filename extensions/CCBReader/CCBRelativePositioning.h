// Converts the positions and scales stored in scene-editor documents (relative to a container
// corner, in percent, or in design units) into the engine's absolute values.
#pragma once

#include "base/CCGeometry.h"
#include "scene/CCNode.h"

namespace tarra::extension {

enum {
    kCCBPositionTypeRelativeBottomLeft = 0,
    kCCBPositionTypeRelativeTopLeft,
    kCCBPositionTypeRelativeTopRight,
    kCCBPositionTypeRelativeBottomRight,
    kCCBPositionTypePercent,
    kCCBPositionTypeMultiplyResolution,
};

enum { kCCBScaleTypeAbsolute = 0, kCCBScaleTypeMultiplyResolution };

CCPoint getAbsolutePosition(const CCPoint& pt, int nType, const CCSize& containerSize, const char* pPropName);
void setRelativeScale(CCNode* pNode, float fScaleX, float fScaleY, int nType, const char* pPropName);

}  // namespace tarra::extension
