#include "actions/ExtraAction.h"

namespace tarra {

ExtraAction* ExtraAction::create() {
    auto* action = new ExtraAction();
    action->autorelease();
    return action;
}

// Holds nothing worth copying: a fresh action whatever the zone asks.
CCObject* ExtraAction::copyWithZone(CCZone* zone) { return new ExtraAction(); }

ExtraAction* ExtraAction::reverse() { return create(); }

void ExtraAction::update(float t) {}

void ExtraAction::step(float dt) {}

}  // namespace tarra
