/*
 * Keeps a draw node as the clipping stencil and redraws it as a filled rectangle from the origin
 * to the clipping size whenever that size changes. visit then draws the node clipped, unclipped,
 * or not at all.
 */
#include "editor/UIRectClippingNode.h"

#include "scene/CCDrawNode.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

UIRectClippingNode* UIRectClippingNode::create() { return ccCreateInitialised<UIRectClippingNode>(); }

// The stencil is drawn before the base init takes it, so the first frame already has the default
// 50×50 rectangle.
bool UIRectClippingNode::init() {
    m_pInnerStencil = CCDrawNode::create();
    if (!m_pInnerStencil) return false;
    drawStencil();
    return CCClippingNode::init(m_pInnerStencil);
}

void UIRectClippingNode::drawStencil() {
    m_rect[0] = CCPoint(0.0f, 0.0f);
    m_rect[1] = CCPoint(m_clippingSize.width, 0.0f);
    m_rect[2] = CCPoint(m_clippingSize.width, m_clippingSize.height);
    m_rect[3] = CCPoint(0.0f, m_clippingSize.height);
    const ccColor4F green{0.0f, 1.0f, 0.0f, 1.0f};
    // Clearing first makes a resize replace the old rectangle instead of adding a second one.
    m_pInnerStencil->clear();
    m_pInnerStencil->drawPolygon(m_rect, 4, green, 0.0f, green);
}

void UIRectClippingNode::setClippingSize(const CCSize& size) {
    setContentSize(size);
    m_clippingSize = size;
    drawStencil();
}

void UIRectClippingNode::visit() {
    // A disabled node skips its visit entirely, children included.
    if (!m_bEnabled) return;
    if (m_bClippingEnabled) {
        CCClippingNode::visit();
    } else {
        CCNode::visit();
    }
}

}  // namespace tarra::extension
