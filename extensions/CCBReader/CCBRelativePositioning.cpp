#include "CCBReader/CCBRelativePositioning.h"

#include <cmath>

#include "CCBReader/CCBReader.h"

namespace tarra::extension {

namespace {

// Percent positions land on whole units: the float product is truncated toward zero (std::trunc
// rather than an int cast, which would be undefined for the out-of-range values a bad file holds).
float percentOf(float extent, float percent) { return std::trunc(extent * percent / 100.0f); }

}  // namespace

CCPoint getAbsolutePosition(const CCPoint& pt, int nType, const CCSize& containerSize,
                            const char* pPropName) {
    (void)pPropName;
    const float w = containerSize.width;
    const float h = containerSize.height;
    switch (nType) {
        case kCCBPositionTypeRelativeBottomLeft:
            return pt;
        case kCCBPositionTypeRelativeTopLeft:
            return CCPoint(pt.x, h - pt.y);
        case kCCBPositionTypeRelativeTopRight:
            return CCPoint(w - pt.x, h - pt.y);
        case kCCBPositionTypeRelativeBottomRight:
            return CCPoint(w - pt.x, pt.y);
        case kCCBPositionTypePercent:
            return CCPoint(percentOf(w, pt.x), percentOf(h, pt.y));
        case kCCBPositionTypeMultiplyResolution: {
            const float s = CCBReader::getResolutionScale();
            return CCPoint(pt.x * s, pt.y * s);
        }
        default:
            return CCPoint(0.0f, 0.0f);
    }
}

void setRelativeScale(CCNode* pNode, float fScaleX, float fScaleY, int nType, const char* pPropName) {
    (void)pPropName;
    if (nType == kCCBScaleTypeMultiplyResolution) {
        const float s = CCBReader::getResolutionScale();
        fScaleX *= s;
        fScaleY *= s;
    }
    pNode->setScaleX(fScaleX);
    pNode->setScaleY(fScaleY);
}

}  // namespace tarra::extension
