// Grid effects attached to a node: while a grid is active the node's visit draws the node into
// the grid's texture (beforeDraw) and draws that texture back as the grid's mesh (afterDraw).
// Only what a node calls is here so far; the meshes, the capture and the creators come with the
// grid effects themselves.
#pragma once

#include "base/CCObject.h"

namespace tarra {

class CCNode;

class CCGridBase : public CCObject {
public:
    CCGridBase() = default;
    ~CCGridBase() override = default;

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // Called by the node's visit after the matrix push, before the node's transform.
    virtual void beforeDraw();
    // Called by the node's visit after the children, before the matrix pop.
    virtual void afterDraw(CCNode* target);

    virtual void blit();
    virtual void reuse();
    virtual void calculateVertexPoints();

protected:
    bool m_active = false;
};

}  // namespace tarra
