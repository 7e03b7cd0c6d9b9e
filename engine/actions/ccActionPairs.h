// Builds the nested pairs that sequences and spawns of more than two actions are made of.
#pragma once

#include <cstddef>

#include "actions/ExtraAction.h"
#include "base/CCArray.h"

namespace tarra {

// Folds actions from the left, ((a1, a2), a3) and so on, taking them from next() until it gives
// null. A lone action is paired with an ExtraAction; no action at all gives null.
template <typename Pair, typename Next>
Pair* ccFoldActionPairs(CCFiniteTimeAction* first, Next next) {
    if (!first) return nullptr;
    CCFiniteTimeAction* second = next();
    if (!second) return Pair::createWithTwoActions(first, ExtraAction::create());
    Pair* result = Pair::createWithTwoActions(first, second);
    while (CCFiniteTimeAction* action = next()) result = Pair::createWithTwoActions(result, action);
    return result;
}

// The actions of a list up to its first null.
template <typename Pair>
Pair* ccFoldActionList(CCFiniteTimeAction* const* actions, size_t count) {
    size_t i = 1;
    return ccFoldActionPairs<Pair>(actions[0], [&]() { return i < count ? actions[i++] : nullptr; });
}

// The actions of an array in index order; an empty or null array gives null.
template <typename Pair>
Pair* ccFoldActionArray(CCArray* array) {
    const unsigned int count = array ? array->count() : 0;
    if (count == 0) return nullptr;
    unsigned int i = 1;
    auto at = [&](unsigned int index) { return static_cast<CCFiniteTimeAction*>(array->objectAtIndex(index)); };
    return ccFoldActionPairs<Pair>(at(0), [&]() { return i < count ? at(i++) : nullptr; });
}

}  // namespace tarra
