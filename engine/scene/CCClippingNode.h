// Draws its children only where its stencil node has been drawn (or, inverted, only where it has
// not), using one bit of the stencil buffer per nesting level. The stencil node is not a child: it
// is drawn into the stencil buffer only, in this node's coordinate space.
#pragma once

#include "scene/CCNode.h"

namespace tarra {

class CCClippingNode : public CCNode {
public:
    static CCClippingNode* create();
    static CCClippingNode* create(CCNode* stencil);

    CCClippingNode() = default;
    ~CCClippingNode() override;

    bool init() override;
    virtual bool init(CCNode* stencil);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit() override;

    CCNode* getStencil() const { return m_pStencil; }
    void setStencil(CCNode* stencil);
    // Stencil pixels count only when their alpha is above this; 1 or more turns the test off.
    float getAlphaThreshold() const { return m_fAlphaThreshold; }
    void setAlphaThreshold(float alphaThreshold) { m_fAlphaThreshold = alphaThreshold; }
    bool isInverted() const { return m_bInverted; }
    void setInverted(bool inverted) { m_bInverted = inverted; }

protected:
    CCNode* m_pStencil = nullptr;
    float m_fAlphaThreshold = 0.0f;
    bool m_bInverted = false;
};

}  // namespace tarra
