/*
 * Implements the character-map label widget. setProperty records all five settings and passes them
 * to the UICCLabelAtlas renderer only when the cell size has area, then refits through
 * uilabel::fit. copyKindProperties replays the stored copies, not the renderer's state, so a clone
 * repeats the same setProperty call.
 */
#include "editor/UILabelAtlas.h"

#include "editor/UICCLabelAtlas.h"
#include "editor/UILabelFitting.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

UILabelAtlas::UILabelAtlas() = default;
UILabelAtlas::~UILabelAtlas() = default;

UILabelAtlas* UILabelAtlas::create() { return ccCreateInitialised<UILabelAtlas>(); }

void UILabelAtlas::initRenderer() {
    UIWidget::initRenderer();
    m_pLabelAtlasRenderer = UICCLabelAtlas::create();
    getContainerNode()->addChild(m_pLabelAtlasRenderer);
}

void UILabelAtlas::setProperty(const char* stringValue, const char* charMapFile, int itemWidth,
                               int itemHeight, const char* startCharMap) {
    // Null texts (a key missing from a widget file) are refused rather than dereferenced.
    if (stringValue == nullptr || charMapFile == nullptr || startCharMap == nullptr) {
        return;
    }
    m_stringValue = stringValue;
    m_charMapFileName = charMapFile;
    m_nItemWidth = itemWidth;
    m_nItemHeight = itemHeight;
    // Stored even when the sizes are refused below, so a clone receives the same values.
    m_startCharMap = startCharMap;
    // Cells without area (zero or negative sizes from a widget file) cannot address characters.
    if (itemWidth > 0 && itemHeight > 0) {
        // The sizes are cast to unsigned only after the check. Only the first byte of startCharMap
        // is passed, as the first character code.
        m_pLabelAtlasRenderer->setProperty(stringValue, charMapFile, static_cast<unsigned int>(itemWidth),
                                           static_cast<unsigned int>(itemHeight),
                                           static_cast<unsigned char>(startCharMap[0]));
    }
    // Anchor and fit run whether or not the renderer was updated.
    updateAnchorPoint();
    fitLabelAtlasToSize();
}

void UILabelAtlas::setStringValue(const char* value) {
    if (value == nullptr) {
        return;
    }
    m_stringValue = value;
    // Changes only the string; the character map stays as setProperty last set it.
    m_pLabelAtlasRenderer->setString(value);
    fitLabelAtlasToSize();
}

// Answers the renderer's text, not m_stringValue.
const char* UILabelAtlas::getStringValue() { return m_pLabelAtlasRenderer->getString(); }

void UILabelAtlas::setAnchorPoint(const CCPoint& pt) {
    UIWidget::setAnchorPoint(pt);
    m_pLabelAtlasRenderer->setAnchorPoint(pt);
}

void UILabelAtlas::onSizeChanged() { fitLabelAtlasToSize(); }

void UILabelAtlas::fitLabelAtlasToSize() {
    m_size = uilabel::fit(m_pLabelAtlasRenderer, isIgnoreSize(), m_size);
}

CCNode* UILabelAtlas::getRenderer() { return m_pLabelAtlasRenderer; }

CCSize UILabelAtlas::getContentSize() { return m_pLabelAtlasRenderer->getContentSize(); }

const char* UILabelAtlas::getDescription() const { return "LabelAtlas"; }

UIWidget* UILabelAtlas::newCloneInstance() { return UILabelAtlas::create(); }

void UILabelAtlas::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UILabelAtlas*>(model);
    if (source == nullptr) {
        return;
    }
    // Replays the model's stored settings, so sizes the model refused are refused again.
    setProperty(source->m_stringValue.c_str(), source->m_charMapFileName.c_str(), source->m_nItemWidth,
                source->m_nItemHeight, source->m_startCharMap.c_str());
}

}  // namespace tarra::extension
