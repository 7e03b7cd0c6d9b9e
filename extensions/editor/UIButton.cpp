/*
 * Implements a button widget with three state images (normal, pressed and disabled) and a title
 * label, all children of the widget's container node. Each StateImage keeps its renderer together
 * with the file, texture type, cap insets and texture size it was built from. This lets
 * setScale9Enabled swap sprite and scale-9 renderers and reload them. The state callbacks show
 * exactly one image, and the pressed action can zoom all three. Size fitting either lets the
 * normal texture set the widget size or stretches every image to the widget size.
 */
#include "editor/UIButton.h"

#include "actions/CCScaleTo.h"
#include "controls/CCScale9Sprite.h"
#include "editor/UIImageRenderer.h"
#include "labels/CCLabelTTF.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

namespace {
// Seconds each zoom takes, and the scale the images reach while pressed.
constexpr float kZoomDuration = 0.05f;
constexpr float kPressedZoom = 1.1f;
}  // namespace

UIButton::UIButton() = default;
UIButton::~UIButton() = default;

UIButton* UIButton::create() { return ccCreateInitialised<UIButton>(); }

bool UIButton::init() { return UIWidget::init(); }

// Images start as empty sprites at z 0; the title at z 1 draws above them.
void UIButton::initRenderer() {
    UIWidget::initRenderer();
    m_normal.renderer = CCSprite::create();
    m_pressed.renderer = CCSprite::create();
    m_disabled.renderer = CCSprite::create();
    m_pTitleRenderer = CCLabelTTF::create();
    CCNode* node = getContainerNode();
    node->addChild(m_normal.renderer, 0);
    node->addChild(m_pressed.renderer, 0);
    node->addChild(m_disabled.renderer, 0);
    node->addChild(m_pTitleRenderer, 1);
}

void UIButton::loadTextures(const char* normal, const char* selected, const char* disabled,
                            TextureResType texType) {
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

// An empty name leaves the image, its file and its type untouched. File and type are recorded so
// that a later mode switch or clone can load them again. The texture size is read from the
// renderer after loading.
void UIButton::loadStateTexture(StateImage& image, const char* fileName, TextureResType texType) {
    if (uiimage::isEmptyName(fileName)) {
        return;
    }
    image.file = fileName;
    image.type = texType;
    uiimage::load(image.renderer, m_bScale9Enabled, fileName, texType, getColor(), getOpacity(),
                  image.capInsets);
    image.textureSize = image.renderer->getContentSize();
    updateAnchorPoint();
}

void UIButton::loadTextureNormal(const char* normal, TextureResType texType) {
    loadStateTexture(m_normal, normal, texType);
    // Fitting runs only when a texture was loaded.
    if (!uiimage::isEmptyName(normal)) {
        fitNormalToSize();
    }
}

void UIButton::loadTexturePressed(const char* selected, TextureResType texType) {
    loadStateTexture(m_pressed, selected, texType);
    if (!uiimage::isEmptyName(selected)) {
        fitPressedToSize();
    }
}

void UIButton::loadTextureDisabled(const char* disabled, TextureResType texType) {
    loadStateTexture(m_disabled, disabled, texType);
    if (!uiimage::isEmptyName(disabled)) {
        fitDisabledToSize();
    }
}

void UIButton::setCapInsets(const CCRect& capInsets) {
    setCapInsetsNormalRenderer(capInsets);
    setCapInsetsPressedRenderer(capInsets);
    setCapInsetsDisabledRenderer(capInsets);
}

// The insets are kept even in sprite mode so that a later switch to scale 9 applies them. The cast
// relies on the renderer being scale-9 whenever the flag is on.
void UIButton::setStateCapInsets(StateImage& image, const CCRect& capInsets) {
    image.capInsets = capInsets;
    if (m_bScale9Enabled) {
        static_cast<CCScale9Sprite*>(image.renderer)->setCapInsets(capInsets);
    }
}

void UIButton::setCapInsetsNormalRenderer(const CCRect& capInsets) { setStateCapInsets(m_normal, capInsets); }

void UIButton::setCapInsetsPressedRenderer(const CCRect& capInsets) {
    setStateCapInsets(m_pressed, capInsets);
}

void UIButton::setCapInsetsDisabledRenderer(const CCRect& capInsets) {
    setStateCapInsets(m_disabled, capInsets);
}

// Setting the current value again changes nothing. The flag is set before the reloads so they
// build renderers of the new kind. The old renderers are removed and replaced, then reloaded from
// their recorded files and added back at z 0.
void UIButton::setScale9Enabled(bool able) {
    if (m_bScale9Enabled == able) {
        return;
    }
    setBrightStyle(BRIGHT_NONE);
    m_bScale9Enabled = able;
    CCNode* node = getContainerNode();
    for (StateImage* image : {&m_normal, &m_pressed, &m_disabled}) {
        node->removeChild(image->renderer, true);
        image->renderer = uiimage::createRenderer(able);
    }
    loadTextureNormal(m_normal.file.c_str(), m_normal.type);
    loadTexturePressed(m_pressed.file.c_str(), m_pressed.type);
    loadTextureDisabled(m_disabled.file.c_str(), m_disabled.type);
    node->addChild(m_normal.renderer, 0);
    node->addChild(m_pressed.renderer, 0);
    node->addChild(m_disabled.renderer, 0);
    if (able) {
        // Scale 9 needs ignore-size off. setIgnoreSize(false) overwrites m_bPrevIgnoreSize, so the
        // saved value is written back afterwards, and switching scale 9 off restores it.
        bool ignoreBefore = isIgnoreSize();
        setIgnoreSize(false);
        m_bPrevIgnoreSize = ignoreBefore;
    } else {
        setIgnoreSize(m_bPrevIgnoreSize);
    }
    setCapInsetsNormalRenderer(m_normal.capInsets);
    setCapInsetsPressedRenderer(m_pressed.capInsets);
    setCapInsetsDisabledRenderer(m_disabled.capInsets);
    // Brightness is applied again once the new renderers are in place.
    setBright(isBright());
}

// In scale-9 mode a request to ignore size is refused. Any accepted value is remembered for the
// next switch out of scale 9.
void UIButton::setIgnoreSize(bool ignore) {
    if (m_bScale9Enabled && ignore) {
        return;
    }
    UIWidget::setIgnoreSize(ignore);
    m_bPrevIgnoreSize = ignore;
}

// Only the normal image sets the widget size, to its texture size, when size is ignored. Otherwise
// a scale-9 image gets the widget size as its preferred size, and a sprite is stretched from its
// texture size to the widget size.
void UIButton::fitStateToSize(StateImage& image, bool sizesWidget) {
    if (isIgnoreSize()) {
        if (!m_bScale9Enabled) {
            image.renderer->setScale(1.0f);
            if (sizesWidget) {
                m_size = image.textureSize;
            }
        }
        return;
    }
    if (m_bScale9Enabled) {
        static_cast<CCScale9Sprite*>(image.renderer)->setPreferredSize(m_size);
        return;
    }
    uiimage::stretch(image.renderer, image.textureSize, m_size);
}

void UIButton::fitNormalToSize() { fitStateToSize(m_normal, true); }
void UIButton::fitPressedToSize() { fitStateToSize(m_pressed, false); }
void UIButton::fitDisabledToSize() { fitStateToSize(m_disabled, false); }

void UIButton::onSizeChanged() {
    fitNormalToSize();
    fitPressedToSize();
    fitDisabledToSize();
}

// A null argument hides all three images.
void UIButton::showOnly(CCNode* shown) {
    for (CCNode* image : {m_normal.renderer, m_pressed.renderer, m_disabled.renderer}) {
        image->setVisible(image == shown);
    }
}

// Running zooms are stopped first so the new one is not mixed with them. Hidden images are zoomed
// too, so they match when they are shown.
void UIButton::zoomImages(float scale) {
    for (CCNode* image : {m_normal.renderer, m_pressed.renderer, m_disabled.renderer}) {
        image->stopAllActions();
    }
    for (CCNode* image : {m_normal.renderer, m_pressed.renderer, m_disabled.renderer}) {
        image->runAction(CCScaleTo::create(kZoomDuration, scale));
    }
}

void UIButton::onStateNormal() {
    showOnly(m_normal.renderer);
    if (m_bPressedActionEnabled) {
        zoomImages(1.0f);
    }
}

void UIButton::onStatePressed() {
    showOnly(m_pressed.renderer);
    if (m_bPressedActionEnabled) {
        zoomImages(kPressedZoom);
    }
}

// The disabled state never zooms.
void UIButton::onStateDisabled() { showOnly(m_disabled.renderer); }

// Title position example: for a 100x40 widget, anchor (0,0) puts the title at (50,20), and anchor
// (0.5,0.5) puts it at (0,0).
void UIButton::setAnchorPoint(const CCPoint& pt) {
    UIWidget::setAnchorPoint(pt);
    m_normal.renderer->setAnchorPoint(pt);
    m_pressed.renderer->setAnchorPoint(pt);
    m_disabled.renderer->setAnchorPoint(pt);
    // The title sits at the centre of the widget's area in the render node's space.
    m_pTitleRenderer->setPosition(CCPoint(m_size.width * (0.5f - pt.x), m_size.height * (0.5f - pt.y)));
}

// The title always flips. The images flip only in sprite mode because scale-9 renderers are not
// sprites, and isFlipX then reports false.
void UIButton::setFlipX(bool flipX) {
    m_pTitleRenderer->setFlipX(flipX);
    if (m_bScale9Enabled) {
        return;
    }
    for (CCNode* image : {m_normal.renderer, m_pressed.renderer, m_disabled.renderer}) {
        static_cast<CCSprite*>(image)->setFlipX(flipX);
    }
}

void UIButton::setFlipY(bool flipY) {
    m_pTitleRenderer->setFlipY(flipY);
    if (m_bScale9Enabled) {
        return;
    }
    for (CCNode* image : {m_normal.renderer, m_pressed.renderer, m_disabled.renderer}) {
        static_cast<CCSprite*>(image)->setFlipY(flipY);
    }
}

bool UIButton::isFlipX() { return !m_bScale9Enabled && static_cast<CCSprite*>(m_normal.renderer)->isFlipX(); }

bool UIButton::isFlipY() { return !m_bScale9Enabled && static_cast<CCSprite*>(m_normal.renderer)->isFlipY(); }

// The stored title colour is applied again after the widget colour, so the title keeps its own
// colour.
void UIButton::setColor(const ccColor3B& color) {
    UIWidget::setColor(color);
    setTitleColor(m_titleColor);
}

// A button that is not bright gives the disabled image; the normal and highlight styles give their
// images, and any other style gives null.
CCNode* UIButton::getRenderer() {
    if (!isBright()) {
        return m_disabled.renderer;
    }
    switch (m_eBrightStyle) {
        case BRIGHT_NORMAL:
            return m_normal.renderer;
        case BRIGHT_HIGHLIGHT:
            return m_pressed.renderer;
        default:
            return nullptr;
    }
}

// Gives the normal texture's size, not the widget size.
CCSize UIButton::getContentSize() { return m_normal.textureSize; }

const char* UIButton::getDescription() const { return "Button"; }

// A null text is ignored, and the label keeps its string.
void UIButton::setTitleText(const char* text) {
    if (text != nullptr) {
        m_pTitleRenderer->setString(text);
    }
}

const char* UIButton::getTitleText() const { return m_pTitleRenderer->getString(); }

void UIButton::setTitleColor(const ccColor3B& color) {
    m_titleColor = color;
    m_pTitleRenderer->setColor(color);
}

const ccColor3B& UIButton::getTitleColor() const { return m_pTitleRenderer->getColor(); }

void UIButton::setTitleFontSize(float size) { m_pTitleRenderer->setFontSize(size); }

float UIButton::getTitleFontSize() const { return m_pTitleRenderer->getFontSize(); }

void UIButton::setTitleFontName(const char* fontName) {
    if (fontName != nullptr) {
        m_pTitleRenderer->setFontName(fontName);
    }
}

const char* UIButton::getTitleFontName() const { return m_pTitleRenderer->getFontName(); }

UIWidget* UIButton::newCloneInstance() { return UIButton::create(); }

// A model that is not a button copies nothing. m_bPrevIgnoreSize is copied before the mode switch
// so that leaving scale 9 restores the model's value. Empty file names in the model leave this
// button's textures as they are.
void UIButton::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UIButton*>(model);
    if (source == nullptr) {
        return;
    }
    m_bPrevIgnoreSize = source->m_bPrevIgnoreSize;
    setScale9Enabled(source->m_bScale9Enabled);
    loadTextureNormal(source->m_normal.file.c_str(), source->m_normal.type);
    loadTexturePressed(source->m_pressed.file.c_str(), source->m_pressed.type);
    loadTextureDisabled(source->m_disabled.file.c_str(), source->m_disabled.type);
    setCapInsetsNormalRenderer(source->m_normal.capInsets);
    setCapInsetsPressedRenderer(source->m_pressed.capInsets);
    setCapInsetsDisabledRenderer(source->m_disabled.capInsets);
    setTitleText(source->getTitleText());
    setTitleFontName(source->getTitleFontName());
    setTitleFontSize(source->getTitleFontSize());
    setTitleColor(source->getTitleColor());
    setPressedActionEnabled(source->m_bPressedActionEnabled);
}

}  // namespace tarra::extension
