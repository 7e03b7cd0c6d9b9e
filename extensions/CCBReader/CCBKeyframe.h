// One keyframe of a timeline: a value reached at a time, and the easing of the segment it starts.
#pragma once

#include "base/CCObject.h"

namespace tarra::extension {

class CCBKeyframe : public CCObject {
public:
    ~CCBKeyframe() override;

    CCObject* getValue() const { return mValue; }
    // Retains the new value before releasing the old one, so re-setting the same value is safe.
    void setValue(CCObject* value);
    float getTime() const { return mTime; }
    void setTime(float time) { mTime = time; }
    int getEasingType() const { return mEasingType; }
    void setEasingType(int easingType) { mEasingType = easingType; }
    float getEasingOpt() const { return mEasingOpt; }
    void setEasingOpt(float easingOpt) { mEasingOpt = easingOpt; }

private:
    CCObject* mValue = nullptr;
    float mTime = 0.0f;
    int mEasingType = 0;
    float mEasingOpt = 0.0f;
};

}  // namespace tarra::extension
