// Owns every running action and steps them once per frame (the director registers it with the
// scheduler at the lowest priority). Actions may stop themselves, stop others or add new ones
// from inside their step: the action being stepped and its target's entry are kept alive
// ("salvaged") until the step has returned.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCAction;
class CCNode;
class CCSet;
struct ActionTargetEntry;

class CCActionManager : public CCObject {
public:
    CCActionManager();
    ~CCActionManager() override;

    // Starts the action on the target. A target seen for the first time gets an entry with the
    // given paused flag; a known target keeps its own.
    void addAction(CCAction* action, CCNode* target, bool paused);

    void removeAllActions();
    void removeActionsOfTarget(CCObject* target);
    void removeAction(CCAction* action);
    void removeActionByTag(int tag, CCObject* target);

    CCAction* getActionByTag(int tag, CCObject* target);
    unsigned int countActionsOfTarget(CCObject* target);

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    // Pauses every running target and returns (autoreleased) the ones it paused.
    CCSet* pauseAllTargets();
    void resumeTargetSet(CCSet* targetsToResume);

    void update(float dt) override;

protected:
    void removeActionAt(unsigned int index, ActionTargetEntry* element);
    void deleteTargetEntry(ActionTargetEntry* element);
    void ensureActionCapacity(ActionTargetEntry* element);

    ActionTargetEntry* m_pTargets = nullptr;
    ActionTargetEntry* m_pCurrentTarget = nullptr;
    bool m_bCurrentTargetSalvaged = false;
};

}  // namespace tarra
