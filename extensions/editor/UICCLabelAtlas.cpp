#include "editor/UICCLabelAtlas.h"

namespace tarra::extension {

UICCLabelAtlas* UICCLabelAtlas::create() {
    auto* label = new UICCLabelAtlas();
    label->autorelease();
    return label;
}

void UICCLabelAtlas::setProperty(const char* string, const char* charMapFile, unsigned int itemWidth,
                                 unsigned int itemHeight, unsigned int startCharMap) {
    // The initialiser sets the text through setString once the atlas is made.
    m_bHasCharMap = true;
    m_bHasCharMap = initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap);
}

void UICCLabelAtlas::setProperty(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                 unsigned int itemHeight, unsigned int startCharMap) {
    m_bHasCharMap = true;
    m_bHasCharMap = initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

void UICCLabelAtlas::setString(const char* label) {
    // Without a usable character map there are no quads to fill.
    if (m_bHasCharMap) {
        CCLabelAtlas::setString(label);
    }
}

void UICCLabelAtlas::draw() {
    if (m_bHasCharMap) {
        CCLabelAtlas::draw();
    }
}

void UICCLabelAtlas::updateDisplayedOpacity(GLubyte parentOpacity) {
    // setOpacity cascades back here when cascading is on; the inner call has nothing to add.
    if (m_bSettingOpacity) {
        return;
    }
    m_bSettingOpacity = true;
    CCAtlasNode::setOpacity(parentOpacity);
    m_bSettingOpacity = false;
}

}  // namespace tarra::extension
