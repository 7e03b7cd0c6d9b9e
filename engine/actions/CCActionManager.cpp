/*
 * Keeps a hash of target entries keyed by target pointer, each entry holding an array of that
 * target's actions, and update steps the actions of every unpaused entry. Removal during a step is
 * deferred: removeActionAt and removeActionsOfTarget retain the action being stepped and flag it
 * salvaged. An entry emptied while it is the current target is only flagged, and update deletes it
 * once its steps are done. An entry retains its target from addAction until deleteTargetEntry.
 */
#include "actions/CCActionManager.h"

#include <uthash.h>

#include <cstdlib>

#include "actions/CCAction.h"
#include "base/CCSet.h"
#include "base/ccCArray.h"
#include "scene/CCNode.h"

namespace tarra {

// One target's running actions; retains the target while it exists.
struct ActionTargetEntry {
    // Grown by ensureActionCapacity: it starts at 4 slots and doubles when full.
    ccArray* actions;
    CCObject* target;
    // Index of the action being stepped in update; removeActionAt shifts it so the loop neither
    // skips nor repeats an action.
    unsigned int actionIndex;
    // The action update is stepping in this entry, and null between steps.
    CCAction* currentAction;
    // Set once a removal has retained currentAction; update then drops that extra reference after
    // the step.
    bool currentActionSalvaged;
    bool paused;
    UT_hash_handle hh;
};

namespace {

CCAction* actionAt(const ccArray* actions, unsigned int index) {
    return static_cast<CCAction*>(actions->slots[index]);
}

}  // namespace

CCActionManager::CCActionManager() = default;

CCActionManager::~CCActionManager() { removeAllActions(); }

void CCActionManager::deleteTargetEntry(ActionTargetEntry* element) {
    ccArrayFree(element->actions);
    // The entry is unlinked and freed here, so element must not be used after this call.
    HASH_DEL(m_pTargets, element);
    CCObject* target = element->target;
    free(element);
    // Last: the target's destructor may call back into the manager.
    target->release();
}

// E.g. a fifth action on an entry with capacity 4 doubles the capacity to 8.
void CCActionManager::ensureActionCapacity(ActionTargetEntry* element) {
    if (!element->actions) {
        element->actions = ccArrayNew(4);
    } else if (element->actions->count == element->actions->capacity) {
        ccArrayDoubleCapacity(element->actions);
    }
}

void CCActionManager::removeActionAt(unsigned int index, ActionTargetEntry* element) {
    CCAction* action = actionAt(element->actions, index);
    // The action being stepped must survive its own removal.
    if (action == element->currentAction && !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    ccArrayRemoveObjectAtIndex(element->actions, index, true);

    // Unsigned on purpose: 0 wraps, and the stepping loop's increment brings it back to 0.
    if (element->actionIndex >= index) --element->actionIndex;

    // An empty entry is deleted at once unless update is stepping it; in that case update deletes
    // it after its loop.
    if (element->actions->count == 0) {
        if (m_pCurrentTarget == element) {
            m_bCurrentTargetSalvaged = true;
        } else {
            deleteTargetEntry(element);
        }
    }
}

void CCActionManager::pauseTarget(CCObject* target) {
    ActionTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (element) element->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
    ActionTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (element) element->paused = false;
}

CCSet* CCActionManager::pauseAllTargets() {
    CCSet* paused = new CCSet();
    paused->autorelease();
    for (ActionTargetEntry* element = m_pTargets; element;
         element = static_cast<ActionTargetEntry*>(element->hh.next)) {
        // Only targets that were not already paused are collected, so resuming the returned set
        // leaves earlier pauses in place.
        if (!element->paused) {
            element->paused = true;
            paused->addObject(element->target);
        }
    }
    return paused;
}

void CCActionManager::resumeTargetSet(CCSet* targetsToResume) {
    // A null set is ignored, as are targets that have no entry.
    if (!targetsToResume) return;
    for (auto it = targetsToResume->begin(); it != targetsToResume->end(); ++it) resumeTarget(*it);
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
    CCAssert(action != nullptr && target != nullptr, "addAction needs an action and a target");
    if (!action || !target) return;

    CCObject* key = target;
    ActionTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &key, element);
    // calloc zeroes the array pointer, index and flags, so a new entry has no array and no current
    // action.
    if (!element) {
        element = static_cast<ActionTargetEntry*>(calloc(1, sizeof(ActionTargetEntry)));
        if (!element) exit(-1);
        element->paused = paused;
        target->retain();
        element->target = key;
        // Keyed by the target pointer, which is what the HASH_FIND_PTR lookups search by.
        HASH_ADD_PTR(m_pTargets, target, element);
    }

    ensureActionCapacity(element);
    // No check is made for an action that is already present.
    ccArrayAppendObject(element->actions, action);
    // Started at once, even on a paused entry; pausing only stops stepping.
    action->start(target);
}

void CCActionManager::removeAllActions() {
    for (ActionTargetEntry* element = m_pTargets; element;) {
        // Read before removal, because removeActionsOfTarget may free element.
        auto* next = static_cast<ActionTargetEntry*>(element->hh.next);
        removeActionsOfTarget(element->target);
        element = next;
    }
}

void CCActionManager::removeActionsOfTarget(CCObject* target) {
    if (!target) return;
    ActionTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element) return;

    // Retained only if the current action is still in this entry's array and has not been retained
    // yet, so the extra reference is taken at most once.
    if (element->currentAction && ccArrayContainsObject(element->actions, element->currentAction) &&
        !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    ccArrayRemoveAllObjects(element->actions);
    if (m_pCurrentTarget == element) {
        m_bCurrentTargetSalvaged = true;
    } else {
        deleteTargetEntry(element);
    }
}

void CCActionManager::removeAction(CCAction* action) {
    if (!action) return;
    // The entry is found through the action's original target; an action not in that entry's array
    // is ignored.
    CCObject* target = action->getOriginalTarget();
    ActionTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element) return;

    unsigned int index = ccArrayGetIndexOfObject(element->actions, action);
    if (index != CC_INVALID_INDEX) removeActionAt(index, element);
}

void CCActionManager::removeActionByTag(int tag, CCObject* target) {
    ActionTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element) return;

    const unsigned int limit = element->actions->count;
    // Removes at most the first action that has the tag and this original target.
    for (unsigned int i = 0; i < limit; ++i) {
        CCAction* action = actionAt(element->actions, i);
        if (action->getTag() == tag && action->getOriginalTarget() == target) {
            removeActionAt(i, element);
            break;
        }
    }
}

CCAction* CCActionManager::getActionByTag(int tag, CCObject* target) {
    ActionTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    if (!element || !element->actions) return nullptr;

    // Returns the first match in array order, so later actions sharing the tag are not reached.
    for (unsigned int i = 0; i < element->actions->count; ++i) {
        CCAction* action = actionAt(element->actions, i);
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

unsigned int CCActionManager::countActionsOfTarget(CCObject* target) {
    ActionTargetEntry* element = nullptr;
    HASH_FIND_PTR(m_pTargets, &target, element);
    // 0 for a target with no entry.
    return element && element->actions ? element->actions->count : 0;
}

void CCActionManager::update(float dt) {
    for (ActionTargetEntry* elt = m_pTargets; elt;) {
        m_pCurrentTarget = elt;
        m_bCurrentTargetSalvaged = false;

        if (!elt->paused) {
            // The count is re-read every turn: steps may add and remove actions.
            for (elt->actionIndex = 0; elt->actionIndex < elt->actions->count; ++elt->actionIndex) {
                CCAction* action = actionAt(elt->actions, elt->actionIndex);
                elt->currentAction = action;
                // Null slots are skipped.
                if (!action) continue;

                elt->currentActionSalvaged = false;
                action->step(dt);

                if (elt->currentActionSalvaged) {
                    // Removed during its own step: drop the reference the removal kept.
                    action->release();
                } else if (action->isDone()) {
                    action->stop();
                    if (elt->currentActionSalvaged) {
                        // Its stop removed it already; only the kept reference is left to drop.
                        action->release();
                    } else {
                        // Cleared before removeAction so that removeActionAt does not see it as
                        // the stepped action and retain it again.
                        elt->currentAction = nullptr;
                        removeAction(action);
                    }
                }
                elt->currentAction = nullptr;
            }
        }

        // Taken after the steps: entries removed meanwhile are skipped, added ones are visited.
        ActionTargetEntry* current = elt;
        elt = static_cast<ActionTargetEntry*>(elt->hh.next);
        // Deleted only if the entry is still empty, so an action added after the entry emptied
        // keeps it.
        if (m_bCurrentTargetSalvaged && current->actions->count == 0) {
            // Cleared first, so nothing refers to the freed entry as the current target.
            m_pCurrentTarget = nullptr;
            deleteTargetEntry(current);
        }
    }
    m_pCurrentTarget = nullptr;
}

}  // namespace tarra
