// A character-map label that may exist before it has a character map: it draws nothing and
// ignores text until setProperty has given it one.
#pragma once

#include "labels/CCLabelAtlas.h"

namespace tarra::extension {

class UICCLabelAtlas : public CCLabelAtlas {
public:
    static UICCLabelAtlas* create();

    void setProperty(const char* string, const char* charMapFile, unsigned int itemWidth,
                     unsigned int itemHeight, unsigned int startCharMap);
    void setProperty(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                     unsigned int itemHeight, unsigned int startCharMap);
    // True once a character map has been set up successfully.
    bool hasCharMap() const { return m_bHasCharMap; }

    void setString(const char* label) override;
    void draw() override;
    // The opacity handed down by a parent becomes the node's own opacity.
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

private:
    bool m_bHasCharMap = false;
    bool m_bSettingOpacity = false;
};

}  // namespace tarra::extension
