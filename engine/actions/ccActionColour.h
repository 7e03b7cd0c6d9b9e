// Helpers of the fade and tint actions.
#pragma once

#include "renderer/CCGL.h"
#include "scene/CCNode.h"
#include "scene/CCRGBAProtocol.h"

namespace tarra {

// The target's colour interface, or null for no target or a node without colour.
inline CCRGBAProtocol* ccRGBATarget(CCNode* target) { return dynamic_cast<CCRGBAProtocol*>(target); }

// Truncated toward zero; the byte keeps the low 8 bits, so values outside 0..255 wrap.
inline GLubyte ccTruncatedByte(float value) { return static_cast<GLubyte>(static_cast<int>(value)); }

}  // namespace tarra
