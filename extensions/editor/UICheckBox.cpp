/*
 * Builds a check box out of five sprites, one per Image slot, all created in initRenderer under
 * the widget's container node. loadImage records each file and type, loads it through
 * uiimage::load and fits it to the widget size. setSelectedState shows or hides the front cross,
 * and the state callbacks pick which background shows. A touch that ends on the box flips the
 * selection and calls the listener. A clone reloads the model's recorded files and copies its
 * selection.
 */
#include "editor/UICheckBox.h"

#include "editor/UIImageRenderer.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

UICheckBox::UICheckBox() = default;

UICheckBox::~UICheckBox() {
    // addEventListener stores the target without retaining it, so nothing is released here.
    m_pSelectedStateEventListener = nullptr;
    m_pfnSelectedStateEventSelector = nullptr;
}

UICheckBox* UICheckBox::create() { return ccCreateInitialised<UICheckBox>(); }

bool UICheckBox::init() {
    if (!UIWidget::init()) {
        return false;
    }
    // m_bIsSelected starts true, so this call passes the same-state check and hides the cross. It
    // needs the sprites from initRenderer to exist already.
    setSelectedState(false);
    return true;
}

void UICheckBox::initRenderer() {
    UIWidget::initRenderer();
    // Sprites are added in enum order, so later slots such as the crosses draw over the
    // backgrounds.
    for (BoxImage& image : m_images) {
        image.sprite = CCSprite::create();
        getContainerNode()->addChild(image.sprite);
    }
}

void UICheckBox::loadTextures(const char* backGround, const char* backGroundSelected, const char* cross,
                              const char* backGroundDisabled, const char* frontCrossDisabled,
                              TextureResType texType) {
    loadImage(BACKGROUND, backGround, texType);
    loadImage(BACKGROUND_SELECTED, backGroundSelected, texType);
    loadImage(FRONT_CROSS, cross, texType);
    loadImage(BACKGROUND_DISABLED, backGroundDisabled, texType);
    loadImage(FRONT_CROSS_DISABLED, frontCrossDisabled, texType);
}

void UICheckBox::loadTextureBackGround(const char* backGround, TextureResType texType) {
    loadImage(BACKGROUND, backGround, texType);
}

void UICheckBox::loadTextureBackGroundSelected(const char* backGroundSelected, TextureResType texType) {
    loadImage(BACKGROUND_SELECTED, backGroundSelected, texType);
}

void UICheckBox::loadTextureFrontCross(const char* cross, TextureResType texType) {
    loadImage(FRONT_CROSS, cross, texType);
}

void UICheckBox::loadTextureBackGroundDisabled(const char* backGroundDisabled, TextureResType texType) {
    loadImage(BACKGROUND_DISABLED, backGroundDisabled, texType);
}

void UICheckBox::loadTextureFrontCrossDisabled(const char* frontCrossDisabled, TextureResType texType) {
    loadImage(FRONT_CROSS_DISABLED, frontCrossDisabled, texType);
}

void UICheckBox::loadImage(Image which, const char* fileName, TextureResType texType) {
    // A rejected name leaves both the sprite and its recorded file as they were.
    if (uiimage::isEmptyName(fileName)) {
        return;
    }
    BoxImage& image = m_images[which];
    image.file = fileName;
    image.type = texType;
    // Always a plain sprite, so the empty insets go unused. The widget's current colour and
    // opacity are applied to the new image.
    uiimage::load(image.sprite, false, fileName, texType, getColor(), getOpacity(), CCRect());
    fitImage(which);
}

void UICheckBox::fitImage(Image which) {
    CCSprite* sprite = m_images[which].sprite;
    if (isIgnoreSize()) {
        sprite->setScale(1.0f);
        // Under ignore-size the background box gives the widget its size.
        if (which == BACKGROUND) {
            // Only the background sets the widget size; the other images just drop back to their
            // natural scale.
            m_size = sprite->getContentSize();
        }
        return;
    }
    // For example, a 20x20 image in a 40x30 widget gets scale 2 on x and 1.5 on y.
    uiimage::stretch(sprite, sprite->getContentSize(), m_size);
}

void UICheckBox::onSizeChanged() {
    for (int i = 0; i < IMAGE_COUNT; ++i) {
        fitImage(static_cast<Image>(i));
    }
}

void UICheckBox::setSelectedState(bool selected) {
    // A repeated value is skipped, so it changes no visibility.
    if (selected == m_bIsSelected) {
        return;
    }
    m_bIsSelected = selected;
    // Only the normal cross follows the selection here; the disabled cross is left to
    // onStateDisabled.
    m_images[FRONT_CROSS].sprite->setVisible(selected);
}

void UICheckBox::addEventListener(CCObject* target, SEL_SelectedStateEvent selector) {
    m_pSelectedStateEventListener = target;
    m_pfnSelectedStateEventSelector = selector;
}

void UICheckBox::selectedEvent(CheckBoxEventType type) {
    if (m_pSelectedStateEventListener != nullptr && m_pfnSelectedStateEventSelector != nullptr) {
        (m_pSelectedStateEventListener->*m_pfnSelectedStateEventSelector)(this, type);
    }
}

void UICheckBox::onTouchEnded(const CCPoint& touchPoint) {
    // Toggles only when the touch ends on the box; ending off it sends no cancel event.
    if (isFocused()) {
        releaseUpEvent();
        if (m_bIsSelected) {
            setSelectedState(false);
            selectedEvent(CHECKBOX_STATE_EVENT_UNSELECTED);
        } else {
            setSelectedState(true);
            selectedEvent(CHECKBOX_STATE_EVENT_SELECTED);
        }
    }
    setFocused(false);
    if (UIWidget* parent = getParent()) {
        // Called after focus is cleared, whether or not the box was toggled.
        parent->handleChildTouch(2, this, touchPoint);
    }
}

void UICheckBox::onStateNormal() {
    m_images[BACKGROUND].sprite->setVisible(true);
    m_images[BACKGROUND_SELECTED].sprite->setVisible(false);
    m_images[BACKGROUND_DISABLED].sprite->setVisible(false);
    // The front cross is left as setSelectedState last set it.
    m_images[FRONT_CROSS_DISABLED].sprite->setVisible(false);
}

void UICheckBox::onStatePressed() {
    m_images[BACKGROUND].sprite->setVisible(false);
    m_images[BACKGROUND_SELECTED].sprite->setVisible(true);
    m_images[BACKGROUND_DISABLED].sprite->setVisible(false);
    m_images[FRONT_CROSS_DISABLED].sprite->setVisible(false);
}

void UICheckBox::onStateDisabled() {
    m_images[BACKGROUND].sprite->setVisible(false);
    m_images[BACKGROUND_SELECTED].sprite->setVisible(false);
    m_images[BACKGROUND_DISABLED].sprite->setVisible(true);
    m_images[FRONT_CROSS].sprite->setVisible(false);
    if (m_bIsSelected) {
        // An unselected box shows no cross at all while disabled.
        m_images[FRONT_CROSS_DISABLED].sprite->setVisible(true);
    }
}

void UICheckBox::setAnchorPoint(const CCPoint& pt) {
    UIWidget::setAnchorPoint(pt);
    for (BoxImage& image : m_images) {
        image.sprite->setAnchorPoint(pt);
    }
}

void UICheckBox::setFlipX(bool flipX) {
    for (BoxImage& image : m_images) {
        image.sprite->setFlipX(flipX);
    }
}

void UICheckBox::setFlipY(bool flipY) {
    for (BoxImage& image : m_images) {
        image.sprite->setFlipY(flipY);
    }
}

// Only the background is checked; the setters flip all five sprites together.
bool UICheckBox::isFlipX() { return m_images[BACKGROUND].sprite->isFlipX(); }

bool UICheckBox::isFlipY() { return m_images[BACKGROUND].sprite->isFlipY(); }

CCNode* UICheckBox::getRenderer() { return m_images[BACKGROUND].sprite; }

// Reports the background's unscaled size, not m_size.
CCSize UICheckBox::getContentSize() { return m_images[BACKGROUND].sprite->getContentSize(); }

const char* UICheckBox::getDescription() const { return "CheckBox"; }

UIWidget* UICheckBox::newCloneInstance() { return UICheckBox::create(); }

void UICheckBox::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UICheckBox*>(model);
    if (source == nullptr) {
        // A model of another kind is ignored and nothing is copied.
        return;
    }
    for (int i = 0; i < IMAGE_COUNT; ++i) {
        // Slots the model never loaded have empty names, which loadImage skips, so this box keeps
        // its own images there.
        loadImage(static_cast<Image>(i), source->m_images[i].file.c_str(), source->m_images[i].type);
    }
    // Copied after the images, so the cross visibility matches the model.
    setSelectedState(source->m_bIsSelected);
}

}  // namespace tarra::extension
