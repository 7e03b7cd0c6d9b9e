/*
 * Implements the TrueType text widget. Every setter that changes the text or its layout forwards
 * to the CCLabelTTF renderer and then refits through uilabel::fit. The touch-scale feature keeps
 * the normal scale in two fields that the scale setters keep current. The pressed and normal state
 * hooks then scale the container node between that value and that value plus
 * m_fOnSelectedScaleOffset.
 */
#include "editor/UILabel.h"

#include <cstring>

#include "editor/UILabelFitting.h"
#include "labels/CCLabelTTF.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

UILabel::UILabel() = default;
UILabel::~UILabel() = default;

UILabel* UILabel::create() { return ccCreateInitialised<UILabel>(); }

bool UILabel::init() { return UIWidget::init(); }

void UILabel::initRenderer() {
    UIWidget::initRenderer();
    m_pLabelRenderer = CCLabelTTF::create();
    getContainerNode()->addChild(m_pLabelRenderer);
}

void UILabel::setText(const char* text) {
    // A null text is ignored and the shown text stays as it was.
    if (text == nullptr) {
        return;
    }
    m_pLabelRenderer->setString(text);
    fitLabelToSize();
}

const char* UILabel::getStringValue() { return m_pLabelRenderer->getString(); }

// std::strlen counts bytes, so multi-byte characters count more than once.
int UILabel::getStringLength() { return static_cast<int>(std::strlen(getStringValue())); }

void UILabel::setFontSize(int size) {
    m_pLabelRenderer->setFontSize(static_cast<float>(size));
    fitLabelToSize();
}

void UILabel::setFontName(const char* name) {
    if (name == nullptr) {
        return;
    }
    m_sFontName = name;
    m_pLabelRenderer->setFontName(name);
    fitLabelToSize();
}

void UILabel::setTextAreaSize(const CCSize& size) {
    m_pLabelRenderer->setDimensions(size);
    fitLabelToSize();
}

void UILabel::setTextHorizontalAlignment(CCTextAlignment alignment) {
    m_pLabelRenderer->setHorizontalAlignment(alignment);
    fitLabelToSize();
}

void UILabel::setTextVerticalAlignment(CCVerticalTextAlignment alignment) {
    m_pLabelRenderer->setVerticalAlignment(alignment);
    fitLabelToSize();
}

void UILabel::setTouchScaleChangeEnabled(bool enabled) {
    m_bTouchScaleChangeEnabled = enabled;
    // Takes the current scale as the normal one; the scale setters keep it current from then on.
    m_fNormalScaleValueX = getScaleX();
    m_fNormalScaleValueY = getScaleY();
}

void UILabel::setScale(float scale) {
    UIWidget::setScale(scale);
    m_fNormalScaleValueX = scale;
    m_fNormalScaleValueY = scale;
}

void UILabel::setScaleX(float scaleX) {
    UIWidget::setScaleX(scaleX);
    m_fNormalScaleValueX = scaleX;
}

void UILabel::setScaleY(float scaleY) {
    UIWidget::setScaleY(scaleY);
    m_fNormalScaleValueY = scaleY;
}

void UILabel::onStateNormal() {
    if (m_bTouchScaleChangeEnabled) {
        getContainerNode()->setScaleX(m_fNormalScaleValueX);
        getContainerNode()->setScaleY(m_fNormalScaleValueY);
    }
}

void UILabel::onStatePressed() {
    if (m_bTouchScaleChangeEnabled) {
        // With the default offset 0.5 and a normal scale of 1, the pressed label shows at 1.5 on
        // each axis.
        getContainerNode()->setScaleX(m_fNormalScaleValueX + m_fOnSelectedScaleOffset);
        getContainerNode()->setScaleY(m_fNormalScaleValueY + m_fOnSelectedScaleOffset);
    }
}

// The disabled state changes nothing for a label.
void UILabel::onStateDisabled() {}

void UILabel::setAnchorPoint(const CCPoint& pt) {
    UIWidget::setAnchorPoint(pt);
    m_pLabelRenderer->setAnchorPoint(pt);
}

void UILabel::setFlipX(bool flipX) { m_pLabelRenderer->setFlipX(flipX); }
void UILabel::setFlipY(bool flipY) { m_pLabelRenderer->setFlipY(flipY); }
bool UILabel::isFlipX() { return m_pLabelRenderer->isFlipX(); }
bool UILabel::isFlipY() { return m_pLabelRenderer->isFlipY(); }

void UILabel::onSizeChanged() { fitLabelToSize(); }

// The answer becomes the widget size: the label's own size under ignore-size, otherwise the widget
// size unchanged.
void UILabel::fitLabelToSize() { m_size = uilabel::fit(m_pLabelRenderer, isIgnoreSize(), m_size); }

CCNode* UILabel::getRenderer() { return m_pLabelRenderer; }

CCSize UILabel::getContentSize() { return m_pLabelRenderer->getContentSize(); }

const char* UILabel::getDescription() const { return "Label"; }

UIWidget* UILabel::newCloneInstance() { return UILabel::create(); }

void UILabel::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UILabel*>(model);
    if (source == nullptr) {
        return;
    }
    setFontName(source->m_sFontName.c_str());
    // The font size is read back from the model's renderer and truncated to an int.
    setFontSize(static_cast<int>(source->m_pLabelRenderer->getFontSize()));
    setText(source->getStringValue());
    // This also takes the clone's current scale as its normal scale.
    setTouchScaleChangeEnabled(source->m_bTouchScaleChangeEnabled);
}

}  // namespace tarra::extension
