// A widget showing fixed-width characters from a character-map image.
#pragma once

#include <string>

#include "editor/UIWidget.h"

namespace tarra::extension {

class UICCLabelAtlas;

// Widget whose text is drawn by a UICCLabelAtlas; setProperty supplies the map file, cell size and
// first character together.
class UILabelAtlas : public UIWidget {
public:
    UILabelAtlas();
    ~UILabelAtlas() override;
    static UILabelAtlas* create();

    void setProperty(const char* stringValue, const char* charMapFile, int itemWidth, int itemHeight,
                     const char* startCharMap);
    void setStringValue(const char* value);
    const char* getStringValue();

    void setAnchorPoint(const CCPoint& pt) override;
    CCNode* getRenderer() override;
    CCSize getContentSize() override;
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void fitLabelAtlasToSize();

    UICCLabelAtlas* m_pLabelAtlasRenderer = nullptr;
    // Copies of the last accepted arguments, kept so copyKindProperties can replay them.
    std::string m_stringValue;
    std::string m_charMapFileName;
    // Cell size exactly as given; only positive values reach the renderer.
    int m_nItemWidth = 0;
    int m_nItemHeight = 0;
    std::string m_startCharMap;
};

}  // namespace tarra::extension
