/*
 * Owns the value through one retain, released when the keyframe is destroyed.
 */
#include "CCBReader/CCBKeyframe.h"

#include "base/ccMacros.h"

namespace tarra::extension {

CCBKeyframe::~CCBKeyframe() { CC_SAFE_RELEASE(mValue); }

void CCBKeyframe::setValue(CCObject* value) {
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(mValue);
    mValue = value;
}

}  // namespace tarra::extension
