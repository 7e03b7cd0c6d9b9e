// Base of every action that runs for a length of time: turns frame times into a progress from
// 0 to 1 handed to update(). The composing and concrete interval actions derive from it.
#pragma once

#include "actions/CCFiniteTimeAction.h"

namespace tarra {

class CCActionInterval : public CCFiniteTimeAction {
public:
    static CCActionInterval* create(float duration);
    bool initWithDuration(float duration);

    float getElapsed() const { return m_elapsed; }

    CCObject* copyWithZone(CCZone* zone) override;
    bool isDone() override;
    void start(CCNode* target) override;
    void step(float dt) override;
    CCActionInterval* reverse() override;

    virtual void setAmplitudeRate(float amp);
    virtual float getAmplitudeRate();

protected:
    float m_elapsed = 0.0f;
    bool m_bFirstTick = true;
};

}  // namespace tarra
