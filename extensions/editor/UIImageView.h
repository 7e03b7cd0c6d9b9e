// A widget that shows one picture through a sprite, or a nine-slice sprite when nine-slice mode is
// on, fitted to the widget size (or giving the widget its size under ignore-size).
#pragma once

#include <string>

#include "editor/UIWidget.h"

namespace tarra::extension {

class UIImageView : public UIWidget {
public:
    UIImageView();
    ~UIImageView() override;
    static UIImageView* create();

    void loadTexture(const char* fileName, TextureResType texType = TEX_TYPE_LOCAL);
    void setTextureRect(const CCRect& rect);
    void setScale9Enabled(bool able);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    void setCapInsets(const CCRect& capInsets);
    const CCRect& getCapInsets() const { return m_capInsets; }
    void setDoubleClickEnabled(bool able) { m_bDoubleClickEnabled = able; }
    bool isDoubleClickEnabled() const { return m_bDoubleClickEnabled; }
    // Advances the double-click window by dt; the widget's owner drives it.
    void checkDoubleClick(float dt);
    virtual void doubleClickEvent() {}

    const std::string& getTextureFile() const { return m_textureFile; }
    TextureResType getTextureType() const { return m_imageTexType; }

    void setAnchorPoint(const CCPoint& pt) override;
    void setFlipX(bool flipX) override;
    void setFlipY(bool flipY) override;
    bool isFlipX() override;
    bool isFlipY() override;
    bool onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchEnded(const CCPoint& touchPoint) override;
    void setIgnoreSize(bool ignore) override;
    CCNode* getRenderer() override;
    CCSize getContentSize() override;
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    void initRenderer() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;
    void fitImageToSize();

    int m_nClickCount = 0;
    float m_fClickTimeInterval = 0.0f;
    bool m_bStartCheckDoubleClick = false;
    bool m_bTouchRelease = false;
    bool m_bDoubleClickEnabled = false;
    bool m_bScale9Enabled = false;
    bool m_bPrevIgnoreSize = true;
    CCRect m_capInsets;
    CCNode* m_pImageRenderer = nullptr;
    std::string m_textureFile;
    TextureResType m_imageTexType = TEX_TYPE_LOCAL;
    CCSize m_imageTextureSize;
};

}  // namespace tarra::extension
