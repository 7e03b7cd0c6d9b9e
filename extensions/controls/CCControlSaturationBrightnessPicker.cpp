/*
 * Maps a point in a disc to saturation and brightness, and back. The four sprites (tinted
 * background, overlay, shadow and knob) go into the caller's batch node at m_startPos. This
 * control holds them without retaining them. A square value box, boxOffset in from that corner and
 * boxSide wide, turns positions into values: saturation falls from left to right, brightness rises
 * from bottom to top. applyHueToBackground and placeDraggerForHSV are driven from outside; touches
 * inside the disc move the knob and send value-changed.
 */
#include "controls/CCControlSaturationBrightnessPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/CCCommon.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

CCControlSaturationBrightnessPicker* CCControlSaturationBrightnessPicker::create(CCNode* target,
                                                                                 CCPoint pos) {
    auto* picker = new CCControlSaturationBrightnessPicker();
    picker->initWithTargetAndPos(target, pos);
    picker->autorelease();
    return picker;
}

CCControlSaturationBrightnessPicker::CCControlSaturationBrightnessPicker() = default;

CCControlSaturationBrightnessPicker::~CCControlSaturationBrightnessPicker() {
    removeAllChildrenWithCleanup(true);
    // The sprites belong to the target node and were never retained here, so the pointers are only
    // cleared.
    m_background = m_overlay = m_shadow = m_slider = nullptr;
}

bool CCControlSaturationBrightnessPicker::initWithTargetAndPos(CCNode* target, CCPoint pos) {
    if (!CCControl::init()) return false;
    setTouchEnabled(true);
    m_background = CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerBackground.png", target,
                                                                     pos, CCPoint(0.0f, 0.0f));
    m_overlay = CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerOverlay.png", target, pos,
                                                                  CCPoint(0.0f, 0.0f));
    m_shadow = CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPickerShadow.png", target, pos,
                                                                 CCPoint(0.0f, 0.0f));
    m_slider = CCControlUtils::addSpriteToTargetWithPosAndAnchor("colourPicker.png", target, pos,
                                                                 CCPoint(0.5f, 0.5f));
    m_startPos = pos;
    boxOffset = 35;
    if (!m_background || !m_overlay || !m_shadow || !m_slider) {
        CCLog("CCControlSaturationBrightnessPicker: the sprite-frame cache lacks one of its frames");
        return false;
    }
    // Half the background width: a 150-wide background gives a value box from 35 to 110 points in
    // from the corner on each axis.
    boxSide = std::int32_t(m_background->getContentSize().width / 2);
    return true;
}

void CCControlSaturationBrightnessPicker::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    if (m_slider) m_slider->setOpacity(enabled ? 255 : 128);
}

void CCControlSaturationBrightnessPicker::applyHueToBackground(ccHSVColor hsv) {
    if (!m_background) return;
    ccHSVColor pure = hsv;
    // Full saturation and value make the background the pure hue, whatever s and v the colour has.
    pure.s = 1;
    pure.v = 1;
    const ccRGBAColor rgb = CCControlUtils::RGBfromHSV(pure);
    m_background->setColor(ccc3(GLubyte(rgb.r * 255), GLubyte(rgb.g * 255), GLubyte(rgb.b * 255)));
}

void CCControlSaturationBrightnessPicker::placeDraggerForHSV(ccHSVColor hsv) {
    // s = 1, v = 1 puts the knob at the box's top-left and s = 0, v = 0 at its bottom-right; the
    // values are then read back from that point.
    CCPoint pos(float(m_startPos.x + boxOffset + boxSide * (1 - hsv.s)),
                float(m_startPos.y + boxOffset + boxSide * hsv.v));
    updateSliderPosition(pos);
}

void CCControlSaturationBrightnessPicker::updateSliderPosition(CCPoint sliderPosition) {
    // boxSide stays zero until init succeeds, and the values below divide by it.
    if (!m_background || !m_slider || boxSide == 0) return;
    const CCRect bounds = m_background->boundingBox();
    const CCPoint centre(m_startPos.x + bounds.size.width * 0.5f, m_startPos.y + bounds.size.height * 0.5f);
    const CCPoint d = sliderPosition - centre;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    const float angle = std::atan2(d.y, d.x);
    const float radius = bounds.size.width * 0.5f;
    // Points beyond the circle are brought onto it.
    if (dist > radius) {
        sliderPosition.x = centre.x + radius * std::cos(angle);
        sliderPosition.y = centre.y + radius * std::sin(angle);
    }
    m_slider->setPosition(sliderPosition);

    // The values come from the point clamped into the value box.
    const float minX = m_startPos.x + float(boxOffset);
    // With the - 1, x stops one point short of the box's right edge, so with boxSide 75 the lowest
    // saturation a touch gives is 1/75.
    const float maxX = minX + float(boxSide) - 1;
    const float minY = m_startPos.y + float(boxOffset);
    const float maxY = minY + float(boxSide);
    sliderPosition.x = std::min(std::max(sliderPosition.x, minX), maxX);
    sliderPosition.y = std::min(std::max(sliderPosition.y, minY), maxY);

    // With boxSide 75, x = minX + 30 gives saturation 1 - 30/75 = 0.6, and y = maxY gives
    // brightness 1.
    m_saturation = 1.0f - std::fabs((m_startPos.x + float(boxOffset) - sliderPosition.x) / float(boxSide));
    m_brightness = std::fabs((m_startPos.y + float(boxOffset) - sliderPosition.y) / float(boxSide));
}

bool CCControlSaturationBrightnessPicker::moveSliderIfInside(CCPoint location) {
    if (!m_background) return false;
    const CCRect bounds = m_background->boundingBox();
    const CCPoint centre(m_startPos.x + bounds.size.width * 0.5f, m_startPos.y + bounds.size.height * 0.5f);
    const CCPoint d = location - centre;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    // A point on the edge counts as inside; returning true claims the touch at touch-down.
    if (dist <= bounds.size.width * 0.5f) {
        updateSliderPosition(location);
        sendActionsForControlEvents(CCControlEventValueChanged);
        return true;
    }
    return false;
}

bool CCControlSaturationBrightnessPicker::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isEnabled() || !isVisible()) return false;
    return moveSliderIfInside(getTouchLocation(touch));
}

void CCControlSaturationBrightnessPicker::ccTouchMoved(CCTouch* touch, CCEvent*) {
    moveSliderIfInside(getTouchLocation(touch));
}

}  // namespace tarra::extension
