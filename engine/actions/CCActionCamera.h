// Base of the actions that move a node's camera: records the camera's centre, eye and up vector
// when started.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

class CCActionCamera : public CCActionInterval {
public:
    void start(CCNode* target) override;
    // The same action played backwards in time.
    CCActionInterval* reverse() override;

protected:
    float m_fCenterXOrig = 0.0f;
    float m_fCenterYOrig = 0.0f;
    float m_fCenterZOrig = 0.0f;
    float m_fEyeXOrig = 0.0f;
    float m_fEyeYOrig = 0.0f;
    float m_fEyeZOrig = 0.0f;
    float m_fUpXOrig = 0.0f;
    float m_fUpYOrig = 0.0f;
    float m_fUpZOrig = 0.0f;
};

}  // namespace tarra
