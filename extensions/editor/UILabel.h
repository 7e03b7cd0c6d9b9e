// A widget showing TrueType text, with an optional zoom of the whole widget while pressed.
#pragma once

#include <string>

#include "editor/UIWidget.h"
#include "labels/ccLabelTypes.h"

namespace tarra {
class CCLabelTTF;
}

namespace tarra::extension {

// Text widget drawn by a CCLabelTTF that initRenderer adds to the container node; every text or
// layout setter refits the widget.
class UILabel : public UIWidget {
public:
    UILabel();
    ~UILabel() override;
    static UILabel* create();
    bool init() override;

    void setText(const char* text);
    const char* getStringValue();
    int getStringLength();
    void setFontSize(int size);
    void setFontName(const char* name);
    void setTextAreaSize(const CCSize& size);
    void setTextHorizontalAlignment(CCTextAlignment alignment);
    void setTextVerticalAlignment(CCVerticalTextAlignment alignment);
    void setTouchScaleChangeEnabled(bool enabled);
    // The name the widget readers use for setTouchScaleChangeEnabled.
    void setTouchScaleChangeAble(bool enabled) { setTouchScaleChangeEnabled(enabled); }
    bool isTouchScaleChangeEnabled() const { return m_bTouchScaleChangeEnabled; }

    void setAnchorPoint(const CCPoint& pt) override;
    // All three scale setters also record the scale as the normal one, so the press zoom returns
    // to it.
    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setFlipX(bool flipX) override;
    void setFlipY(bool flipY) override;
    bool isFlipX() override;
    bool isFlipY() override;
    CCNode* getRenderer() override;
    CCSize getContentSize() override;
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    void onStateNormal() override;
    void onStatePressed() override;
    void onStateDisabled() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void fitLabelToSize();

    // When this is on, pressing scales the container node to the normal scale plus
    // m_fOnSelectedScaleOffset.
    bool m_bTouchScaleChangeEnabled = false;
    // The unpressed scale on each axis, restored by onStateNormal.
    float m_fNormalScaleValueX = 1.0f;
    float m_fNormalScaleValueY = 1.0f;
    // Only setFontName updates this. Clones copy this value, not the renderer's font.
    std::string m_sFontName = "Thonburi";
    // Added to the scale, not multiplied: a normal scale of 2 becomes 2.5 while pressed.
    float m_fOnSelectedScaleOffset = 0.5f;
    CCLabelTTF* m_pLabelRenderer = nullptr;
};

}  // namespace tarra::extension
