/*
 * Turns a hue in degrees into the knob's place on a ring, and a touch's angle back into a hue. The
 * ring and knob sprites live in a batch node passed in by the caller, not in this control, and are
 * retained here. m_startPos, the ring's bottom-left corner, fixes the ring's centre for both
 * directions. Touches are taken only inside a fixed annular band, and each accepted touch sends
 * the value-changed event.
 */
#include "controls/CCControlHuePicker.h"

#include <cmath>

#include "base/ccMacros.h"
#include "controls/CCControlUtils.h"
#include "platform/CCCommon.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// The ring's touch band, around a fixed point of the control's space that the sheet's images fit.
constexpr double kBandCentreX = -10.0;
constexpr double kBandInner = 59.0;
constexpr double kBandOuter = 80.0;
}  // namespace

CCControlHuePicker* CCControlHuePicker::create(CCNode* target, CCPoint pos) {
    auto* picker = new CCControlHuePicker();
    picker->initWithTargetAndPos(target, pos);
    picker->autorelease();
    return picker;
}

CCControlHuePicker::CCControlHuePicker() = default;

CCControlHuePicker::~CCControlHuePicker() {
    removeAllChildrenWithCleanup(true);
    // Only the references taken by the setters are dropped; the sprites stay in the target node.
    CC_SAFE_RELEASE(m_background);
    CC_SAFE_RELEASE(m_slider);
}

void CCControlHuePicker::setBackground(CCSprite* sprite) {
    if (sprite == m_background) return;
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_background);
    m_background = sprite;
}

void CCControlHuePicker::setSlider(CCSprite* sprite) {
    if (sprite == m_slider) return;
    CC_SAFE_RETAIN(sprite);
    CC_SAFE_RELEASE(m_slider);
    m_slider = sprite;
}

bool CCControlHuePicker::initWithTargetAndPos(CCNode* target, CCPoint pos) {
    if (!CCControl::init()) return false;
    setTouchEnabled(true);
    setBackground(CCControlUtils::addSpriteToTargetWithPosAndAnchor("huePickerBackground.png", target, pos,
                                                                    CCPoint(0.0f, 0.0f)));
    setSlider(CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPicker.png", target, pos,
                                                                CCPoint(0.5f, 0.5f)));
    m_startPos = pos;
    m_hue = 0.0f;
    m_huePercentage = 0.0f;
    if (!m_background || !m_slider) {
        CCLog(
            "CCControlHuePicker: the sprite-frame cache lacks \"huePickerBackground.png\" or "
            "\"colourPicker.png\"");
        return false;
    }
    // The knob starts on the ring image's left edge at mid-height, the direction setHuePercentage
    // uses for hue 0.
    m_slider->setPosition(CCPoint(pos.x, pos.y + m_background->boundingBox().size.height * 0.5f));
    return true;
}

void CCControlHuePicker::setHue(float hueValue) {
    m_hue = hueValue;
    setHuePercentage(m_hue / 360.0f);
}

void CCControlHuePicker::setHuePercentage(float hueValueInPercent) {
    m_huePercentage = hueValueInPercent;
    m_hue = m_huePercentage * 360.0f;
    if (!m_background || !m_slider) return;
    const CCRect bounds = m_background->boundingBox();
    const CCPoint centre(m_startPos.x + bounds.size.width * 0.5f, m_startPos.y + bounds.size.height * 0.5f);
    const float limit = bounds.size.width * 0.5f - 15.0f;
    // Hue 0 points left of centre and hue grows counter-clockwise. Hue 90 gives percentage 0.25
    // and angle -90 degrees, so the knob sits straight below the centre, 15 points inside the
    // ring's half width.
    const float angle = (m_huePercentage * 360.0f - 180.0f) * (kPi / 180.0f);
    m_slider->setPosition(CCPoint(centre.x + limit * std::cos(angle), centre.y + limit * std::sin(angle)));
}

void CCControlHuePicker::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    if (m_slider) m_slider->setOpacity(enabled ? 255 : 128);
}

void CCControlHuePicker::updateSliderPosition(CCPoint location) {
    if (!m_background) return;
    const CCRect bounds = m_background->boundingBox();
    const CCPoint centre(m_startPos.x + bounds.size.width * 0.5f, m_startPos.y + bounds.size.height * 0.5f);
    const float angle = std::atan2(location.y - centre.y, location.x - centre.x);
    // atan2 returns -180..180 degrees, so adding 180 maps the touch onto 0..360 with the same
    // orientation as setHuePercentage: a touch straight below the centre gives -90 + 180 = hue 90.
    setHue(angle * (180.0f / kPi) + 180.0f);
    sendActionsForControlEvents(CCControlEventValueChanged);
}

bool CCControlHuePicker::moveSliderIfInside(CCPoint location) {
    if (!m_background || !m_slider) return false;
    const double dx = double(location.x) - kBandCentreX;
    const double dy = double(location.y);
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Both bounds are exclusive, and the distance is taken from the fixed point (-10, 0), not from
    // the centre that updateSliderPosition computes.
    if (distance < kBandOuter && distance > kBandInner) {
        updateSliderPosition(location);
        return true;
    }
    return false;
}

bool CCControlHuePicker::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isEnabled() || !isVisible()) return false;
    // A touch that starts outside the band is not claimed and gets no moves.
    return moveSliderIfInside(getTouchLocation(touch));
}

void CCControlHuePicker::ccTouchMoved(CCTouch* touch, CCEvent*) {
    // Moves that leave the band are ignored and leave the knob at its last place.
    moveSliderIfInside(getTouchLocation(touch));
}

}  // namespace tarra::extension
