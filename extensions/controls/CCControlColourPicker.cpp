/*
 * Keeps one HSV colour in m_hsv that links the layer colour and two child pickers. init loads the
 * sheet's frames and places the panel, the hue ring and the saturation/brightness square in one
 * batch node. It then subscribes to each picker's value-changed event. A touch change flows from a
 * picker into m_hsv, then into the layer colour, then out as this control's own value-changed
 * event; setColor flows the other way, from a colour into m_hsv and onto both pickers.
 */
#include "controls/CCControlColourPicker.h"

#include "base/ccMacros.h"
#include "controls/CCControlHuePicker.h"
#include "controls/CCControlSaturationBrightnessPicker.h"
#include "platform/CCCommon.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteBatchNode.h"
#include "sprites/CCSpriteFrameCache.h"

namespace tarra::extension {

namespace {
constexpr const char* kSheetPlist = "extensions/CCControlColourPickerSpriteSheet.plist";
constexpr const char* kSheetImage = "extensions/CCControlColourPickerSpriteSheet.png";

// Retains the new value before releasing the old one and skips self-assignment, so setting the
// same node again cannot drop its last reference.
template <typename T>
void replaceRetained(T*& field, T* value) {
    if (value == field) return;
    CC_SAFE_RETAIN(value);
    CC_SAFE_RELEASE(field);
    field = value;
}

// Takes the node out of its parent and drops the reference this control holds; a null field is a
// no-op, as after a failed init.
template <typename T>
void detach(T*& field) {
    if (!field) return;
    field->removeFromParentAndCleanup(true);
    field->release();
    field = nullptr;
}
}  // namespace

CCControlColourPicker* CCControlColourPicker::create() {
    auto* picker = new CCControlColourPicker();
    picker->init();
    picker->autorelease();
    return picker;
}

CCControlColourPicker::CCControlColourPicker() = default;

CCControlColourPicker::~CCControlColourPicker() {
    detach(m_background);
    detach(m_huePicker);
    detach(m_colourPicker);
}

void CCControlColourPicker::setcolourPicker(CCControlSaturationBrightnessPicker* picker) {
    replaceRetained(m_colourPicker, picker);
}
void CCControlColourPicker::setHuePicker(CCControlHuePicker* picker) { replaceRetained(m_huePicker, picker); }
void CCControlColourPicker::setBackground(CCSprite* sprite) { replaceRetained(m_background, sprite); }

bool CCControlColourPicker::init() {
    if (!CCControl::init()) return false;
    setTouchEnabled(true);
    // The frames must be in the shared cache before any sprite below is made from them by name.
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheetPlist);
    CCSpriteBatchNode* spriteSheet = CCSpriteBatchNode::create(kSheetImage);
    if (!spriteSheet) {
        CCLog("CCControlColourPicker: cannot load the sprite sheet %s", kSheetImage);
        return false;
    }
    addChild(spriteSheet);

    m_hsv.h = 0;
    m_hsv.s = 0;
    m_hsv.v = 0;

    setBackground(CCControlUtils::addSpriteToTargetWithPosAndAnchor(
        "menuColourPanelBackground.png", spriteSheet, CCPoint(0, 0), CCPoint(0.5f, 0.5f)));
    if (!m_background) {
        CCLog("CCControlColourPicker: %s lacks the frame \"menuColourPanelBackground.png\"", kSheetPlist);
        return false;
    }
    const CCSize panel = m_background->getContentSize();
    // The background sits at the origin with a centred anchor, so its bottom-left corner is minus
    // half its size: a 150×150 panel gives (-75, -75), the hue ring at (-67, -67) and the square
    // at (-47, -47).
    const CCPoint corner = m_background->getPosition() - CCPoint(panel.width * 0.5f, panel.height * 0.5f);

    // The reference from new is the one the field owns and detach releases; addChild below adds
    // the scene tree's own.
    m_huePicker = new CCControlHuePicker();
    m_huePicker->initWithTargetAndPos(spriteSheet, CCPoint(corner.x + 8, corner.y + 8));
    m_colourPicker = new CCControlSaturationBrightnessPicker();
    m_colourPicker->initWithTargetAndPos(spriteSheet, CCPoint(corner.x + 28, corner.y + 28));

    m_huePicker->addTargetWithActionForControlEvents(
        this, cccontrol_selector(CCControlColourPicker::onHueChanged), CCControlEventValueChanged);
    m_colourPicker->addTargetWithActionForControlEvents(
        this, cccontrol_selector(CCControlColourPicker::onSaturationBrightnessChanged),
        CCControlEventValueChanged);

    updatePickersFromHSV();
    addChild(m_huePicker);
    addChild(m_colourPicker);
    setContentSize(m_background->getContentSize());
    return true;
}

void CCControlColourPicker::applyHSVToLayerColour() {
    const ccRGBAColor rgb = CCControlUtils::RGBfromHSV(m_hsv);
    // Calls the base setColor, not this class's override, so the colour rounded to bytes is not
    // turned back into m_hsv and the pickers are not moved under the finger.
    CCControl::setColor(ccc3(GLubyte(rgb.r * 255.0), GLubyte(rgb.g * 255.0), GLubyte(rgb.b * 255.0)));
}

void CCControlColourPicker::setColor(const ccColor3B& colour) {
    CCControl::setColor(colour);
    ccRGBAColor rgba;
    rgba.r = colour.r / 255.0f;
    rgba.g = colour.g / 255.0f;
    rgba.b = colour.b / 255.0f;
    rgba.a = 1.0f;
    m_hsv = CCControlUtils::HSVfromRGB(rgba);
    updatePickersFromHSV();
}

void CCControlColourPicker::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    if (m_huePicker) m_huePicker->setEnabled(enabled);
    if (m_colourPicker) m_colourPicker->setEnabled(enabled);
}

void CCControlColourPicker::updatePickersFromHSV() {
    if (!m_huePicker || !m_colourPicker) return;
    m_huePicker->setHue(float(m_hsv.h));
    m_colourPicker->applyHueToBackground(m_hsv);
    m_colourPicker->placeDraggerForHSV(m_hsv);
}

void CCControlColourPicker::updateHueAndTint() {
    if (!m_huePicker || !m_colourPicker) return;
    m_huePicker->setHue(float(m_hsv.h));
    m_colourPicker->applyHueToBackground(m_hsv);
}

void CCControlColourPicker::onHueChanged(CCObject* sender, CCControlEvent) {
    m_hsv.h = static_cast<CCControlHuePicker*>(sender)->getHue();
    applyHSVToLayerColour();
    sendActionsForControlEvents(CCControlEventValueChanged);
    // Only the square's tint follows the new hue; its dragger stays put because saturation and
    // brightness did not change.
    updateHueAndTint();
}

void CCControlColourPicker::onSaturationBrightnessChanged(CCObject* sender, CCControlEvent) {
    auto* picker = static_cast<CCControlSaturationBrightnessPicker*>(sender);
    m_hsv.s = picker->getSaturation();
    m_hsv.v = picker->getBrightness();
    applyHSVToLayerColour();
    sendActionsForControlEvents(CCControlEventValueChanged);
}

}  // namespace tarra::extension
