// The render node of a layout: a stencil clipping node whose stencil is a filled rectangle of the
// clipping size. Clipping can be switched off (then it draws as a plain node), and a disabled node
// draws nothing at all.
#pragma once

#include "scene/CCClippingNode.h"

namespace tarra {
class CCDrawNode;
}

namespace tarra::extension {

class UIRectClippingNode : public CCClippingNode {
public:
    static UIRectClippingNode* create();

    using CCClippingNode::init;
    bool init() override;
    void visit() override;

    // Becomes the content size too; the stencil is drawn again.
    void setClippingSize(const CCSize& size);
    const CCSize& getClippingSize() const { return m_clippingSize; }
    void setClippingEnabled(bool enabled) { m_bClippingEnabled = enabled; }
    bool isClippingEnabled() const { return m_bClippingEnabled; }
    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

protected:
    void drawStencil();

    CCDrawNode* m_pInnerStencil = nullptr;
    bool m_bEnabled = true;
    CCPoint m_rect[4];
    CCSize m_clippingSize{50.0f, 50.0f};
    bool m_bClippingEnabled = false;
};

}  // namespace tarra::extension
