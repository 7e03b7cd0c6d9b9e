/*
 * The constructor calls init, which releases any previous keyframe array and puts a fresh empty
 * one in its place, so calling init again clears the keyframes.
 */
#include "CCBReader/CCBSequenceProperty.h"

namespace tarra::extension {

CCBSequenceProperty::CCBSequenceProperty() { init(); }

CCBSequenceProperty::~CCBSequenceProperty() { CC_SAFE_RELEASE(mKeyframes); }

bool CCBSequenceProperty::init() {
    CC_SAFE_RELEASE(mKeyframes);
    mKeyframes = new CCArray();
    mKeyframes->init();
    return true;
}

}  // namespace tarra::extension
