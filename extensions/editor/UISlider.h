// A horizontal slider: a bar, a progress image growing from the bar's left end to the ball, and a
// ball with normal, pressed and disabled images. Its value is a whole percent from 0 to 100.
#pragma once

#include <string>

#include "editor/UIWidget.h"

namespace tarra {
class CCSprite;
}

namespace tarra::extension {

// The only slider event; percentChangedEvent passes it with the slider as sender.
enum SliderEventType { SLIDER_PERCENT_CHANGED = 0 };

// A listener is a CCObject member function that takes the slider and the event type.
typedef void (CCObject::*SEL_SliderEvent)(CCObject*, SliderEventType);
// Casts the address of a member function on a CCObject subclass to the listener type for
// addEventListener.
#define sliderpercentchangedselector(_SELECTOR) (tarra::extension::SEL_SliderEvent)(&_SELECTOR)

class UISlider : public UIWidget {
public:
    UISlider();
    ~UISlider() override;
    static UISlider* create();

    void loadBarTexture(const char* fileName, TextureResType texType = TEX_TYPE_LOCAL);
    void loadProgressBarTexture(const char* fileName, TextureResType texType = TEX_TYPE_LOCAL);
    void loadBallTextures(const char* normal, const char* pressed, const char* disabled,
                          TextureResType texType = TEX_TYPE_LOCAL);
    void loadBallTextureNormal(const char* normal, TextureResType texType = TEX_TYPE_LOCAL);
    void loadBallTexturePressed(const char* pressed, TextureResType texType = TEX_TYPE_LOCAL);
    void loadBallTextureDisabled(const char* disabled, TextureResType texType = TEX_TYPE_LOCAL);
    void setScale9Enabled(bool able);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    void setCapInsets(const CCRect& capInsets);
    void setCapInsetsBarRenderer(const CCRect& capInsets);
    void setCapInsetsProgressBarRenderer(const CCRect& capInsets);
    void setPercent(int percent);
    int getPercent() const { return m_nPercent; }
    // Holds one target and selector, stored as given; a later call replaces them.
    void addEventListener(CCObject* target, SEL_SliderEvent selector);

    // Zero until a texture or a size gives the bar a width.
    float getBarLength() const { return m_fBarLength; }
    CCNode* getProgressBarRenderer() const { return m_pProgressBarRenderer; }
    CCNode* getBallRenderer() const { return m_pSlidBallRenderer; }
    CCSprite* getBallNormalRenderer() const { return m_pSlidBallNormalRenderer; }
    CCSprite* getBallPressedRenderer() const { return m_pSlidBallPressedRenderer; }
    CCSprite* getBallDisabledRenderer() const { return m_pSlidBallDisabledRenderer; }

    bool onTouchBegan(const CCPoint& touchPoint) override;
    void onTouchMoved(const CCPoint& touchPoint) override;
    void setIgnoreSize(bool ignore) override;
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

    void barRendererScaleChangedWithSize();
    void progressBarRendererScaleChangedWithSize();
    void loadBallImage(CCSprite* ball, std::string& file, TextureResType& type, const char* fileName,
                       TextureResType texType);
    // The percent for a touch at a world point; false while the bar has no length to divide by.
    bool percentFromTouch(const CCPoint& touchPoint, int* percent);
    void percentChangedEvent();
    void showBall(CCSprite* shown);

    // A CCSprite from initRenderer, or the uiimage::createRenderer result after setScale9Enabled;
    // it is cast to CCScale9Sprite only while scale-9 is on.
    CCNode* m_pBarRenderer = nullptr;
    CCNode* m_pProgressBarRenderer = nullptr;
    // Natural size of the loaded progress texture, the base that setPercent crops from.
    CCSize m_progressBarTextureSize;
    CCSprite* m_pSlidBallNormalRenderer = nullptr;
    CCSprite* m_pSlidBallPressedRenderer = nullptr;
    CCSprite* m_pSlidBallDisabledRenderer = nullptr;
    // Plain node holding the three ball sprites, moved as one by setPercent.
    CCNode* m_pSlidBallRenderer = nullptr;
    // Span of the 0 to 100 range in container points, centred on the container origin.
    float m_fBarLength = 0.0f;
    int m_nPercent = 0;
    bool m_bScale9Enabled = false;
    // Ignore-size value that is restored when scale-9 is turned off.
    bool m_bPrevIgnoreSize = true;
    // These texture names and the types below are kept for loading into new renderers and for
    // cloning.
    std::string m_strTextureFile;
    std::string m_strProgressBarTextureFile;
    std::string m_strSlidBallNormalTextureFile;
    std::string m_strSlidBallPressedTextureFile;
    std::string m_strSlidBallDisabledTextureFile;
    // Kept while scale-9 is off and applied when it is turned on.
    CCRect m_capInsetsBarRenderer;
    CCRect m_capInsetsProgressBarRenderer;
    CCObject* m_pSliderEventListener = nullptr;
    SEL_SliderEvent m_pfnSliderEventSelector = nullptr;
    TextureResType m_eBarTexType = TEX_TYPE_LOCAL;
    TextureResType m_eProgressBarTexType = TEX_TYPE_LOCAL;
    TextureResType m_eBallNTexType = TEX_TYPE_LOCAL;
    TextureResType m_eBallPTexType = TEX_TYPE_LOCAL;
    TextureResType m_eBallDTexType = TEX_TYPE_LOCAL;
};

}  // namespace tarra::extension
