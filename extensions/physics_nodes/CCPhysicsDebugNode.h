// A draw node that paints a Chipmunk space each time it is drawn: every shape as dots, segments
// and polygons coloured by the state of its body, and the pin, slide, pivot and groove joints in
// green. The space's world coordinates are the node's own (one physics unit = one point). The
// space belongs to the caller.
#pragma once

#include <chipmunk/chipmunk.h>

#include "scene/CCDrawNode.h"

namespace tarra {
namespace extension {

class CCPhysicsDebugNode : public CCDrawNode {
public:
    static CCPhysicsDebugNode* create(cpSpace* space);

    cpSpace* getSpace() const { return m_pSpacePtr; }
    void setSpace(cpSpace* space) { m_pSpacePtr = space; }

    // Without a space nothing is drawn and the buffer is left as it is; with one the buffer is
    // filled from the space, drawn and emptied, so every frame shows the space as it is now.
    void draw() override;

private:
    cpSpace* m_pSpacePtr = nullptr;
};

// Append one shape, or one joint, of a space to a draw node's buffer in world coordinates.
void DrawShape(cpShape* shape, CCDrawNode* node);
void DrawConstraint(cpConstraint* constraint, CCDrawNode* node);

}  // namespace extension
}  // namespace tarra
