// Runs two actions one after the other; longer sequences are left-nested pairs.
#pragma once

#include <cstddef>

#include "actions/CCActionInterval.h"

namespace tarra {

class CCArray;

class CCSequence : public CCActionInterval {
public:
    ~CCSequence() override;

    // The actions up to the first null: CCSequence::create(a, b, c, nullptr). A null first action
    // gives null; a lone action is paired with an ExtraAction.
    template <typename... Rest>
    static CCSequence* create(CCFiniteTimeAction* action1, Rest... rest) {
        CCFiniteTimeAction* actions[] = {action1, rest...};
        return createFromList(actions, sizeof...(Rest) + 1);
    }
    // The array's actions in index order; an empty array gives null.
    static CCSequence* create(CCArray* arrayOfActions);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* actionOne, CCFiniteTimeAction* actionTwo);
    bool initWithTwoActions(CCFiniteTimeAction* actionOne, CCFiniteTimeAction* actionTwo);

    CCObject* copyWithZone(CCZone* zone) override;
    void start(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    // Null when either action has no reverse.
    CCActionInterval* reverse() override;

protected:
    static CCSequence* createFromList(CCFiniteTimeAction* const* actions, size_t count);

    CCFiniteTimeAction* m_pActions[2] = {nullptr, nullptr};
    float m_split = 0.0f;
    int m_last = -1;
};

}  // namespace tarra
