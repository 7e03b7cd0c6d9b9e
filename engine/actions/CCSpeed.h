// Runs an inner interval action at a scaled rate.
#pragma once

#include "actions/CCAction.h"

namespace tarra {

// Declares the speed wrapper, which retains one inner interval action and scales the time it
// receives. The rate and the inner action can both be changed at any moment.
class CCActionInterval;

class CCSpeed : public CCAction {
public:
    ~CCSpeed() override;

    static CCSpeed* create(CCActionInterval* action, float speed);
    bool initWithAction(CCActionInterval* action, float speed);

    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float speed) { m_fSpeed = speed; }
    CCActionInterval* getInnerAction() const { return m_pInnerAction; }
    void setInnerAction(CCActionInterval* action);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() override;
    virtual CCSpeed* reverse();

protected:
    float m_fSpeed = 0.0f;
    CCActionInterval* m_pInnerAction = nullptr;
};

}  // namespace tarra
