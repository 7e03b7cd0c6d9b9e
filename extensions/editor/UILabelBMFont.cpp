/*
 * Implements the bitmap-font label widget. The text is always stored in m_stringValue, but it
 * reaches the CCLabelBMFont renderer only after setFntFile has loaded a font, which then replays
 * the stored text. Each change refits through uilabel::fit.
 */
#include "editor/UILabelBMFont.h"

#include "editor/UIImageRenderer.h"
#include "editor/UILabelFitting.h"
#include "labels/CCLabelBMFont.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

UILabelBMFont::UILabelBMFont() = default;
UILabelBMFont::~UILabelBMFont() = default;

UILabelBMFont* UILabelBMFont::create() { return ccCreateInitialised<UILabelBMFont>(); }

void UILabelBMFont::initRenderer() {
    UIWidget::initRenderer();
    m_pLabelBMFontRenderer = CCLabelBMFont::create();
    getContainerNode()->addChild(m_pLabelBMFontRenderer);
}

void UILabelBMFont::setFntFile(const char* fileName) {
    if (uiimage::isEmptyName(fileName)) {
        return;
    }
    m_fntFileName = fileName;
    // Re-initialises the renderer with the new font and empty text; the stored text is applied
    // after the fit.
    m_pLabelBMFontRenderer->initWithString("", fileName);
    updateAnchorPoint();
    fitLabelBMFontToSize();
    // Set before setText so that the replay below reaches the renderer.
    m_bFntFileHasInit = true;
    setText(m_stringValue.c_str());
}

void UILabelBMFont::setText(const char* value) {
    if (value == nullptr) {
        return;
    }
    m_stringValue = value;
    // Until a font is set, the text is only remembered.
    if (!m_bFntFileHasInit) {
        return;
    }
    m_pLabelBMFontRenderer->setString(value);
    fitLabelBMFontToSize();
}

void UILabelBMFont::setAnchorPoint(const CCPoint& pt) {
    UIWidget::setAnchorPoint(pt);
    m_pLabelBMFontRenderer->setAnchorPoint(pt);
}

void UILabelBMFont::onSizeChanged() { fitLabelBMFontToSize(); }

void UILabelBMFont::fitLabelBMFontToSize() {
    m_size = uilabel::fit(m_pLabelBMFontRenderer, isIgnoreSize(), m_size);
}

CCNode* UILabelBMFont::getRenderer() { return m_pLabelBMFontRenderer; }

CCSize UILabelBMFont::getContentSize() { return m_pLabelBMFontRenderer->getContentSize(); }

const char* UILabelBMFont::getDescription() const { return "LabelBMFont"; }

UIWidget* UILabelBMFont::newCloneInstance() { return UILabelBMFont::create(); }

void UILabelBMFont::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UILabelBMFont*>(model);
    if (source == nullptr) {
        return;
    }
    // An empty model file name is ignored, which leaves the clone without a font. The setText that
    // follows then only stores the text.
    setFntFile(source->m_fntFileName.c_str());
    setText(source->m_stringValue.c_str());
}

}  // namespace tarra::extension
