// A push button: normal, pressed and disabled images, one visible at a time after the bright
// style, with a title label drawn over them and an optional zoom while pressed.
#pragma once

#include <string>

#include "editor/UIWidget.h"

namespace tarra {
class CCLabelTTF;
}

namespace tarra::extension {

// Each of the three states keeps its own StateImage; the title label is held apart from them.
class UIButton : public UIWidget {
public:
    UIButton();
    ~UIButton() override;
    static UIButton* create();
    bool init() override;

    // One texture type covers all three images; use the single-image loaders to mix local files
    // and sprite-frame names.
    void loadTextures(const char* normal, const char* selected, const char* disabled,
                      TextureResType texType = TEX_TYPE_LOCAL);
    void loadTextureNormal(const char* normal, TextureResType texType = TEX_TYPE_LOCAL);
    void loadTexturePressed(const char* selected, TextureResType texType = TEX_TYPE_LOCAL);
    void loadTextureDisabled(const char* disabled, TextureResType texType = TEX_TYPE_LOCAL);
    void setCapInsets(const CCRect& capInsets);
    void setCapInsetsNormalRenderer(const CCRect& capInsets);
    void setCapInsetsPressedRenderer(const CCRect& capInsets);
    void setCapInsetsDisabledRenderer(const CCRect& capInsets);
    virtual void setScale9Enabled(bool able);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    // Only records the flag; no image scale changes here.
    void setPressedActionEnabled(bool enabled) { m_bPressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return m_bPressedActionEnabled; }

    void setTitleText(const char* text);
    const char* getTitleText() const;
    void setTitleColor(const ccColor3B& color);
    const ccColor3B& getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const char* fontName);
    const char* getTitleFontName() const;

    // Typed as CCNode because the renderer may be a plain sprite or a nine-slice sprite.
    CCNode* getNormalRenderer() const { return m_normal.renderer; }
    CCNode* getPressedRenderer() const { return m_pressed.renderer; }
    CCNode* getDisabledRenderer() const { return m_disabled.renderer; }
    CCLabelTTF* getTitleRenderer() const { return m_pTitleRenderer; }

    void setAnchorPoint(const CCPoint& pt) override;
    void setFlipX(bool flipX) override;
    void setFlipY(bool flipY) override;
    bool isFlipX() override;
    bool isFlipY() override;
    void setColor(const ccColor3B& color) override;
    void setIgnoreSize(bool ignore) override;
    CCNode* getRenderer() override;
    CCSize getContentSize() override;
    const char* getDescription() const override;

protected:
    // One state image: its renderer, last file, type, cap insets and loaded size.
    struct StateImage {
        // uiimage::createRenderer returns either a CCSprite or a CCScale9Sprite behind this type.
        CCNode* renderer = nullptr;
        // The file name and its texture type are the pair uiimage::load needs to load the image
        // again.
        std::string file;
        TextureResType type = TEX_TYPE_LOCAL;
        // uiimage::load hands insets only to a nine-slice renderer; a plain sprite ignores them.
        CCRect capInsets;
        CCSize textureSize;
    };

    void onSizeChanged() override;
    void initRenderer() override;
    void onStateNormal() override;
    void onStatePressed() override;
    void onStateDisabled() override;
    UIWidget* newCloneInstance() override;
    void copyKindProperties(UIWidget* model) override;

    void loadStateTexture(StateImage& image, const char* fileName, TextureResType texType);
    void setStateCapInsets(StateImage& image, const CCRect& capInsets);
    // Scales one state image to the widget size; under ignore-size only the normal image sizes
    // the widget.
    void fitStateToSize(StateImage& image, bool sizesWidget);
    void fitNormalToSize();
    void fitPressedToSize();
    void fitDisabledToSize();
    void showOnly(CCNode* shown);
    void zoomImages(float scale);

    StateImage m_normal;
    StateImage m_pressed;
    StateImage m_disabled;
    // Drawn over the state images, whichever state image is visible.
    CCLabelTTF* m_pTitleRenderer = nullptr;
    bool m_bPrevIgnoreSize = true;
    bool m_bScale9Enabled = false;
    bool m_bPressedActionEnabled = false;
    // Stored in the widget so that getTitleColor can return a reference to it.
    ccColor3B m_titleColor = ccWHITE;
};

}  // namespace tarra::extension
