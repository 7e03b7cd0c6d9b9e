// Runs two actions at the same time; the shorter one is padded with a delay so that both take
// the spawn's whole duration.
#pragma once

#include <cstddef>

#include "actions/CCActionInterval.h"

namespace tarra {

class CCArray;

class CCSpawn : public CCActionInterval {
public:
    ~CCSpawn() override;

    // The actions up to the first null: CCSpawn::create(a, b, c, nullptr). A null first action
    // gives null; a lone action is paired with an ExtraAction.
    template <typename... Rest>
    static CCSpawn* create(CCFiniteTimeAction* action1, Rest... rest) {
        CCFiniteTimeAction* actions[] = {action1, rest...};
        return createFromList(actions, sizeof...(Rest) + 1);
    }
    // The array's actions in index order; an empty array gives null.
    static CCSpawn* create(CCArray* arrayOfActions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* action1, CCFiniteTimeAction* action2);
    bool initWithTwoActions(CCFiniteTimeAction* action1, CCFiniteTimeAction* action2);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    // Null when either action has no reverse.
    CCActionInterval* reverse() override;

protected:
    static CCSpawn* createFromList(CCFiniteTimeAction* const* actions, size_t count);

    CCFiniteTimeAction* m_pOne = nullptr;
    CCFiniteTimeAction* m_pTwo = nullptr;
};

}  // namespace tarra
