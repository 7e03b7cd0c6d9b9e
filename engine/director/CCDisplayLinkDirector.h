// The concrete director, the kind sharedDirector creates; the animation control and the main loop
// belong here and come with the frame step.
#pragma once

#include "director/CCDirector.h"

namespace tarra {

class CCDisplayLinkDirector : public CCDirector {};

}  // namespace tarra
