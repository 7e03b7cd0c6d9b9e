// An action with a duration, which may be reversed.
#pragma once

#include "actions/CCAction.h"

namespace tarra {

class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

    // A new autoreleased action that undoes this one, or null when there is none.
    virtual CCFiniteTimeAction* reverse();

protected:
    float m_fDuration = 0.0f;
};

}  // namespace tarra
