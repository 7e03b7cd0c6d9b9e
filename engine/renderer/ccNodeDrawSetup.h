// The start of every node draw: the node's server state, its program in use and the program's
// built-in uniforms filled from the matrix stacks (which the node's visit has transformed).
#pragma once

#include "base/ccMacros.h"
#include "renderer/CCGLProgram.h"
#include "renderer/ccGLStateCache.h"
#include "scene/CCNode.h"

namespace tarra {

inline void ccNodeDrawSetup(CCNode* node) {
    ccGLEnable(static_cast<ccGLServerState>(node->getGLServerState()));
    CCGLProgram* program = node->getShaderProgram();
    CCAssert(program, "No shader program set for this node");
    if (!program) return;
    program->use();
    program->setUniformsForBuiltins();
}

}  // namespace tarra

// Used inside a node's draw(): the setup for `this`.
#define CC_NODE_DRAW_SETUP() ::tarra::ccNodeDrawSetup(this)
