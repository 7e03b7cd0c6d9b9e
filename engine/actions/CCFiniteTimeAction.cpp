#include "actions/CCFiniteTimeAction.h"

namespace tarra {

// The base has no reverse; subclasses override it.
CCFiniteTimeAction* CCFiniteTimeAction::reverse() { return nullptr; }

}  // namespace tarra
