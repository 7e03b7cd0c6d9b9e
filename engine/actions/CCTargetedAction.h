// Runs an inner action on a node of its own choosing (the forced target) instead of the node the
// targeted action runs on, so that a sequence on one node can drive another.
#pragma once

#include "actions/CCActionInterval.h"

namespace tarra {

class CCTargetedAction : public CCActionInterval {
public:
    CCTargetedAction() = default;
    ~CCTargetedAction() override;

    static CCTargetedAction* create(CCNode* target, CCFiniteTimeAction* action);
    bool initWithTarget(CCNode* target, CCFiniteTimeAction* action);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    // Stops the inner action only; this action's own target stays set.
    void stop() override;
    void update(float t) override;

    virtual CCNode* getForcedTarget() { return m_pForcedTarget; }
    virtual void setForcedTarget(CCNode* target);

private:
    CCTargetedAction(const CCTargetedAction&) = delete;
    CCTargetedAction& operator=(const CCTargetedAction&) = delete;

    CCNode* m_pForcedTarget = nullptr;
    CCFiniteTimeAction* m_pAction = nullptr;
};

}  // namespace tarra
