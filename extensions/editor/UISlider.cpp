/*
 * Implements the slider declared in the header. Touches become a percent through percentFromTouch;
 * setPercent clamps it, moves the ball and crops or resizes the progress image;
 * percentChangedEvent then tells the single listener. The bar and progress renderers are plain
 * sprites, or, once scale-9 is enabled, renderers from uiimage::createRenderer that are cast to
 * CCScale9Sprite. Texture names and types are stored so setScale9Enabled and cloning can load them
 * again. A size change first recomputes the bar length, then places the progress image and the
 * ball again through setPercent.
 */
#include "editor/UISlider.h"

#include "controls/CCScale9Sprite.h"
#include "editor/UIImageRenderer.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

UISlider::UISlider() = default;

UISlider::~UISlider() {
    m_pSliderEventListener = nullptr;
    m_pfnSliderEventSelector = nullptr;
}

UISlider* UISlider::create() { return ccCreateInitialised<UISlider>(); }

// Both bars sit at z -1 under the container, so the ball node, added later at the default z, draws
// above them. The progress sprite is anchored at its left middle, so it grows rightward from the
// position set in progressBarRendererScaleChangedWithSize. Only the normal ball starts visible;
// showBall switches among the three.
void UISlider::initRenderer() {
    UIWidget::initRenderer();
    m_pBarRenderer = CCSprite::create();
    m_pProgressBarRenderer = CCSprite::create();
    m_pProgressBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
    getContainerNode()->addChild(m_pBarRenderer, -1);
    getContainerNode()->addChild(m_pProgressBarRenderer, -1);
    m_pSlidBallNormalRenderer = CCSprite::create();
    m_pSlidBallPressedRenderer = CCSprite::create();
    m_pSlidBallPressedRenderer->setVisible(false);
    m_pSlidBallDisabledRenderer = CCSprite::create();
    m_pSlidBallDisabledRenderer->setVisible(false);
    m_pSlidBallRenderer = CCNode::create();
    m_pSlidBallRenderer->addChild(m_pSlidBallNormalRenderer);
    m_pSlidBallRenderer->addChild(m_pSlidBallPressedRenderer);
    m_pSlidBallRenderer->addChild(m_pSlidBallDisabledRenderer);
    getContainerNode()->addChild(m_pSlidBallRenderer);
}

void UISlider::loadBarTexture(const char* fileName, TextureResType texType) {
    // A name that uiimage::isEmptyName rejects leaves the current texture and the stored name
    // untouched.
    if (uiimage::isEmptyName(fileName)) {
        return;
    }
    // Kept so setScale9Enabled and cloning can load the same image into another renderer.
    m_strTextureFile = fileName;
    m_eBarTexType = texType;
    uiimage::load(m_pBarRenderer, m_bScale9Enabled, fileName, texType, getColor(), getOpacity(),
                  m_capInsetsBarRenderer);
    // Refits the bar to the widget size and resets m_fBarLength, which setPercent needs.
    barRendererScaleChangedWithSize();
}

void UISlider::loadProgressBarTexture(const char* fileName, TextureResType texType) {
    if (uiimage::isEmptyName(fileName)) {
        return;
    }
    m_strProgressBarTextureFile = fileName;
    m_eProgressBarTexType = texType;
    uiimage::load(m_pProgressBarRenderer, m_bScale9Enabled, fileName, texType, getColor(), getOpacity(),
                  m_capInsetsProgressBarRenderer);
    // The left-middle anchor is set again after loading, so the image keeps growing from the bar's
    // left end.
    m_pProgressBarRenderer->setAnchorPoint(CCPoint(0.0f, 0.5f));
    // The natural texture size, taken before any stretch, is both what setPercent crops and what
    // the stretch scales from.
    m_progressBarTextureSize = m_pProgressBarRenderer->getContentSize();
    progressBarRendererScaleChangedWithSize();
}

void UISlider::loadBallTextures(const char* normal, const char* pressed, const char* disabled,
                                TextureResType texType) {
    loadBallTextureNormal(normal, texType);
    loadBallTexturePressed(pressed, texType);
    loadBallTextureDisabled(disabled, texType);
}

void UISlider::loadBallImage(CCSprite* ball, std::string& file, TextureResType& type, const char* fileName,
                             TextureResType texType) {
    if (uiimage::isEmptyName(fileName)) {
        return;
    }
    file = fileName;
    type = texType;
    // Ball images always load as plain sprites with no cap insets, whatever the scale-9 setting.
    uiimage::load(ball, false, fileName, texType, getColor(), getOpacity(), CCRect());
}

void UISlider::loadBallTextureNormal(const char* normal, TextureResType texType) {
    loadBallImage(m_pSlidBallNormalRenderer, m_strSlidBallNormalTextureFile, m_eBallNTexType, normal,
                  texType);
}

void UISlider::loadBallTexturePressed(const char* pressed, TextureResType texType) {
    loadBallImage(m_pSlidBallPressedRenderer, m_strSlidBallPressedTextureFile, m_eBallPTexType, pressed,
                  texType);
}

void UISlider::loadBallTextureDisabled(const char* disabled, TextureResType texType) {
    loadBallImage(m_pSlidBallDisabledRenderer, m_strSlidBallDisabledTextureFile, m_eBallDTexType, disabled,
                  texType);
}

void UISlider::setScale9Enabled(bool able) {
    // An unchanged value returns early, so the renderers are rebuilt only on a real switch.
    if (m_bScale9Enabled == able) {
        return;
    }
    m_bScale9Enabled = able;
    // The old renderers are removed with cleanup and replaced by ones of the other kind, and the
    // stored file names are then loaded into the new ones.
    getContainerNode()->removeChild(m_pBarRenderer, true);
    getContainerNode()->removeChild(m_pProgressBarRenderer, true);
    m_pBarRenderer = uiimage::createRenderer(able);
    m_pProgressBarRenderer = uiimage::createRenderer(able);
    loadBarTexture(m_strTextureFile.c_str(), m_eBarTexType);
    loadProgressBarTexture(m_strProgressBarTextureFile.c_str(), m_eProgressBarTexType);
    getContainerNode()->addChild(m_pBarRenderer, -1);
    getContainerNode()->addChild(m_pProgressBarRenderer, -1);
    // Scale-9 needs a set size, so ignore-size is forced off. The earlier value is read before
    // setIgnoreSize, which overwrites m_bPrevIgnoreSize, and is written back afterward so that
    // turning scale-9 off can restore it.
    if (able) {
        bool ignoreBefore = isIgnoreSize();
        setIgnoreSize(false);
        m_bPrevIgnoreSize = ignoreBefore;
    } else {
        setIgnoreSize(m_bPrevIgnoreSize);
    }
    // Applies the stored insets again to the new renderers; they take effect only while scale-9 is
    // on.
    setCapInsetsBarRenderer(m_capInsetsBarRenderer);
    setCapInsetsProgressBarRenderer(m_capInsetsProgressBarRenderer);
}

void UISlider::setIgnoreSize(bool ignore) {
    // Ignoring size is refused while scale-9 is on, since a scale-9 bar takes its size from the
    // widget. An accepted value is remembered in m_bPrevIgnoreSize.
    if (m_bScale9Enabled && ignore) {
        return;
    }
    UIWidget::setIgnoreSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

void UISlider::setCapInsets(const CCRect& capInsets) {
    setCapInsetsBarRenderer(capInsets);
    setCapInsetsProgressBarRenderer(capInsets);
}

void UISlider::setCapInsetsBarRenderer(const CCRect& capInsets) {
    // Stored even with scale-9 off, so that a later setScale9Enabled(true) can apply it.
    m_capInsetsBarRenderer = capInsets;
    if (m_bScale9Enabled) {
        static_cast<CCScale9Sprite*>(m_pBarRenderer)->setCapInsets(capInsets);
    }
}

void UISlider::setCapInsetsProgressBarRenderer(const CCRect& capInsets) {
    m_capInsetsProgressBarRenderer = capInsets;
    if (m_bScale9Enabled) {
        static_cast<CCScale9Sprite*>(m_pProgressBarRenderer)->setCapInsets(capInsets);
    }
}

void UISlider::setPercent(int percent) {
    // Out-of-range values are clamped: 150 becomes 100 and -5 becomes 0.
    if (percent > 100) {
        percent = 100;
    }
    if (percent < 0) {
        percent = 0;
    }
    m_nPercent = percent;
    // The ball sits dis along a bar centred on the container origin. With a length of 200 and 25
    // percent, dis is 50 and the ball x is -100 + 50 = -50.
    const float dis = m_fBarLength * (static_cast<float>(percent) / 100.0f);
    m_pSlidBallRenderer->setPosition(CCPoint(-m_fBarLength / 2.0f + dis, 0.0f));
    // A scale-9 progress bar is resized to the covered width instead of being cropped.
    if (m_bScale9Enabled) {
        static_cast<CCScale9Sprite*>(m_pProgressBarRenderer)
            ->setPreferredSize(CCSize(dis, m_progressBarTextureSize.height));
        return;
    }
    auto* progress = static_cast<CCSprite*>(m_pProgressBarRenderer);
    // Without a plist frame the crop starts at the texture origin; a plist frame keeps its own
    // origin in the sheet so the crop stays inside that frame. With a texture width of 300 and 25
    // percent the rect is 75 wide, before the sprite's stretch scale is applied.
    CCPoint origin;
    if (m_eProgressBarTexType == TEX_TYPE_PLIST) {
        origin = progress->getTextureRect().origin;
    }
    progress->setTextureRect(CCRect(origin.x, origin.y,
                                    m_progressBarTextureSize.width * (static_cast<float>(percent) / 100.0f),
                                    m_progressBarTextureSize.height));
}

void UISlider::addEventListener(CCObject* target, SEL_SliderEvent selector) {
    // Only one listener is held; a new call replaces the previous target and selector.
    m_pSliderEventListener = target;
    m_pfnSliderEventSelector = selector;
}

void UISlider::percentChangedEvent() {
    // Raised only from touch handling; setPercent itself raises no event.
    if (m_pSliderEventListener != nullptr && m_pfnSliderEventSelector != nullptr) {
        (m_pSliderEventListener->*m_pfnSliderEventSelector)(this, SLIDER_PERCENT_CHANGED);
    }
}

bool UISlider::percentFromTouch(const CCPoint& touchPoint, int* percent) {
    // A bar without length has no position to map the touch to.
    if (m_fBarLength <= 0.0f) {
        return false;
    }
    // The touch is taken into container space, where the bar runs from -length/2 to +length/2.
    // With a length of 200 and a local x of -50, value is (-50 + 100) / 200 * 100 = 25. Inside the
    // range the cast truncates, so 25.9 gives 25.
    const CCPoint nsp = getContainerNode()->convertToNodeSpace(touchPoint);
    const float value = (nsp.x + m_fBarLength / 2.0f) / m_fBarLength * 100.0f;
    // Clamp before converting: a far-off touch must not overflow the int.
    if (value >= 100.0f) {
        *percent = 100;
    } else if (value <= 0.0f) {
        *percent = 0;
    } else {
        *percent = static_cast<int>(value);
    }
    return true;
}

bool UISlider::onTouchBegan(const CCPoint& touchPoint) {
    // The base first sets focus, reports the touch to the parent and sends the push-down event;
    // its result is returned unchanged.
    bool result = UIWidget::onTouchBegan(touchPoint);
    int percent = 0;
    if (percentFromTouch(touchPoint, &percent)) {
        setPercent(percent);
        percentChangedEvent();
    }
    return result;
}

void UISlider::onTouchMoved(const CCPoint& touchPoint) {
    // The base onTouchMoved is not called, so its focus update, parent report and move event do
    // not happen here; only the percent and its event change.
    int percent = 0;
    if (percentFromTouch(touchPoint, &percent)) {
        setPercent(percent);
        percentChangedEvent();
    }
}

void UISlider::onSizeChanged() {
    // The bar goes first because it sets m_fBarLength, which the progress bar's position uses.
    barRendererScaleChangedWithSize();
    progressBarRendererScaleChangedWithSize();
}

void UISlider::barRendererScaleChangedWithSize() {
    // With ignore-size the bar keeps its natural scale and the widget adopts its content size, so
    // the bar length is the texture width.
    if (isIgnoreSize()) {
        m_pBarRenderer->setScale(1.0f);
        m_size = m_pBarRenderer->getContentSize();
        m_fBarLength = m_size.width;
    } else {
        // Otherwise the bar length is the widget's own width.
        m_fBarLength = m_size.width;
        if (m_bScale9Enabled) {
            static_cast<CCScale9Sprite*>(m_pBarRenderer)->setPreferredSize(m_size);
        } else {
            const CCSize& btextureSize = m_pBarRenderer->getContentSize();
            // An unloaded texture has no size to stretch from, so this returns at scale 1 without
            // placing the ball again.
            if (btextureSize.width <= 0.0f || btextureSize.height <= 0.0f) {
                m_pBarRenderer->setScale(1.0f);
                return;
            }
            uiimage::stretch(m_pBarRenderer, btextureSize, m_size);
        }
    }
    // Places the ball and progress again for the new length at the current percent.
    setPercent(m_nPercent);
}

void UISlider::progressBarRendererScaleChangedWithSize() {
    // A scale-9 bar under ignore-size keeps its preferred size; only its position and crop are
    // refreshed below.
    if (m_bScale9Enabled) {
        if (!isIgnoreSize()) {
            static_cast<CCScale9Sprite*>(m_pProgressBarRenderer)->setPreferredSize(m_size);
        }
    } else {
        // With no texture loaded, a sized widget resets the scale and returns, while an
        // ignore-size widget still falls through to positioning.
        if (m_progressBarTextureSize.width <= 0.0f || m_progressBarTextureSize.height <= 0.0f) {
            if (!isIgnoreSize()) {
                m_pProgressBarRenderer->setScale(1.0f);
                return;
            }
        } else {
            // Stretches from the natural texture size to m_size. setPercent then crops in texture
            // units, so the stretch also applies to the crop.
            uiimage::stretch(m_pProgressBarRenderer, m_progressBarTextureSize, m_size);
        }
    }
    // Places the left-anchored image at the bar's left end.
    m_pProgressBarRenderer->setPosition(CCPoint(-m_fBarLength * 0.5f, 0.0f));
    setPercent(m_nPercent);
}

// Exactly one ball image stays visible; a sprite that is not one of the three hides them all.
void UISlider::showBall(CCSprite* shown) {
    for (CCSprite* ball :
         {m_pSlidBallNormalRenderer, m_pSlidBallPressedRenderer, m_pSlidBallDisabledRenderer}) {
        ball->setVisible(ball == shown);
    }
}

void UISlider::onStateNormal() { showBall(m_pSlidBallNormalRenderer); }
void UISlider::onStatePressed() { showBall(m_pSlidBallPressedRenderer); }
void UISlider::onStateDisabled() { showBall(m_pSlidBallDisabledRenderer); }

// The bar renderer stands for the widget, and its content size is the size that ignore-size
// adopts.
CCNode* UISlider::getRenderer() { return m_pBarRenderer; }

CCSize UISlider::getContentSize() { return m_pBarRenderer->getContentSize(); }

const char* UISlider::getDescription() const { return "Slider"; }

UIWidget* UISlider::newCloneInstance() { return UISlider::create(); }

void UISlider::copyKindProperties(UIWidget* model) {
    // A model of another kind is ignored.
    auto* source = dynamic_cast<UISlider*>(model);
    if (source == nullptr) {
        return;
    }
    // Copied before the scale-9 switch; if that switch turns scale-9 on, it replaces this value
    // with the clone's own ignore-size.
    m_bPrevIgnoreSize = source->m_bPrevIgnoreSize;
    setScale9Enabled(source->m_bScale9Enabled);
    // Textures are loaded again here because setScale9Enabled reloads only on a change, and then
    // only the clone's own names.
    loadBarTexture(source->m_strTextureFile.c_str(), source->m_eBarTexType);
    loadProgressBarTexture(source->m_strProgressBarTextureFile.c_str(), source->m_eProgressBarTexType);
    loadBallTextureNormal(source->m_strSlidBallNormalTextureFile.c_str(), source->m_eBallNTexType);
    loadBallTexturePressed(source->m_strSlidBallPressedTextureFile.c_str(), source->m_eBallPTexType);
    loadBallTextureDisabled(source->m_strSlidBallDisabledTextureFile.c_str(), source->m_eBallDTexType);
    // Set last, so the ball and progress use the final bar length.
    setPercent(source->m_nPercent);
}

}  // namespace tarra::extension
