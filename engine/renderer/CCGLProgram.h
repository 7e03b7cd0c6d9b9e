// A linked shader program. Declared here so that nodes can hold one (CCNode::setShaderProgram);
// the program itself — compiling, linking, attributes and uniforms — arrives with the renderer,
// which replaces this header.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCGLProgram : public CCObject {};

}  // namespace tarra
