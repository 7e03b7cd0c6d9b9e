// A widget showing bitmap-font text; text given before the font file is shown once it is set.
#pragma once

#include <string>

#include "editor/UIWidget.h"

namespace tarra {
class CCLabelBMFont;
}

namespace tarra::extension {

// Widget showing text in the bitmap font that setFntFile loads.
class UILabelBMFont : public UIWidget {
public:
    UILabelBMFont();
    ~UILabelBMFont() override;
    static UILabelBMFont* create();

    void setFntFile(const char* fileName);
    void setText(const char* value);
    // Answers the stored text, which is not shown yet while no font is set.
    const char* getStringValue() const { return m_stringValue.c_str(); }

    void setAnchorPoint(const CCPoint& pt) override;
    CCNode* getRenderer() override;
    CCSize getContentSize() override;
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void fitLabelBMFontToSize();

    CCLabelBMFont* m_pLabelBMFontRenderer = nullptr;
    // Set once a font file has been loaded; until then setText does not touch the renderer.
    bool m_bFntFileHasInit = false;
    std::string m_fntFileName;
    // The last text given, replayed into the renderer when a font is set.
    std::string m_stringValue;
};

}  // namespace tarra::extension
