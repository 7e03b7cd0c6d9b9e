/*
 * Keeps a value clamped to [minimum, maximum] and shows it twice: as the radial progress timer's
 * fill percentage and as the knob's rotation. A drag measures the signed angle swept around the
 * progress timer's position since the last touch point. It adds that fraction of a turn, times the
 * range, to the value. Touch-began tints the knob and selects the control; ended or cancelled
 * restore both. The knob and the progress timer are retained here; the track is held only as a
 * child.
 */
#include "controls/CCControlPotentiometer.h"

#include <algorithm>
#include <cmath>

#include "scene/CCProgressTimer.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra::extension {

namespace {
const ccColor3B kPressedThumbColour = {166, 166, 166};
constexpr double kPi = 3.14159265358979323846;
}  // namespace

CCControlPotentiometer* CCControlPotentiometer::create(const char* backgroundFile, const char* progressFile,
                                                       const char* thumbFile) {
    // The initialiser returns false when any of the three is null.
    CCSprite* track = CCSprite::create(backgroundFile);
    CCSprite* thumb = CCSprite::create(thumbFile);
    CCProgressTimer* progress = CCProgressTimer::create(CCSprite::create(progressFile));
    return ccAutoreleaseIfInitialised(new CCControlPotentiometer(), [&](CCControlPotentiometer* p) {
        return p->initWithTrackSprite_ProgressTimer_ThumbSprite(track, progress, thumb);
    });
}

CCControlPotentiometer::CCControlPotentiometer() = default;

CCControlPotentiometer::~CCControlPotentiometer() {
    CC_SAFE_RELEASE(m_thumbSprite);
    CC_SAFE_RELEASE(m_progressTimer);
}

bool CCControlPotentiometer::initWithTrackSprite_ProgressTimer_ThumbSprite(CCSprite* trackSprite,
                                                                           CCProgressTimer* progressTimer,
                                                                           CCSprite* thumbSprite) {
    if (!CCControl::init()) return false;
    // Images that did not load leave nothing to turn.
    if (!trackSprite || !progressTimer || !thumbSprite) {
        CCLog("CCControlPotentiometer: a track, a progress timer and a thumb are required");
        return false;
    }
    setTouchEnabled(true);
    setProgressTimer(progressTimer);
    setThumbSprite(thumbSprite);
    // The knob is centred on the progress timer's position, the same point that isTouchInside and
    // potentiometerMoved turn around.
    thumbSprite->setPosition(progressTimer->getPosition());

    // The z-orders put the knob over the fill and the fill over the track.
    addChild(thumbSprite, 2);
    addChild(progressTimer, 1);
    addChild(trackSprite);

    setContentSize(trackSprite->getContentSize());
    m_minimumValue = 0.0f;
    m_maximumValue = 1.0f;
    // This already sends one value-changed event during init.
    setValue(m_minimumValue);
    return true;
}

void CCControlPotentiometer::setThumbSprite(CCSprite* sprite) { ccReplaceRetained(m_thumbSprite, sprite); }
void CCControlPotentiometer::setProgressTimer(CCProgressTimer* timer) {
    ccReplaceRetained(m_progressTimer, timer);
}

void CCControlPotentiometer::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    if (m_thumbSprite) m_thumbSprite->setOpacity(enabled ? 255 : 128);
}

void CCControlPotentiometer::setValue(float value) {
    if (m_minimumValue > value) value = m_minimumValue;
    if (value > m_maximumValue) value = m_maximumValue;
    m_value = value;
    // The bound setters keep the maximum above the minimum, so the divisor is never zero. With
    // range 0..10, value 2.5 gives a 25 percent fill and a 90-degree knob rotation.
    const float percent = (value - m_minimumValue) / (m_maximumValue - m_minimumValue);
    if (m_progressTimer) m_progressTimer->setPercentage(percent * 100.0f);
    if (m_thumbSprite) m_thumbSprite->setRotation(percent * 360.0f);
    sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlPotentiometer::setMinimumValue(float minimumValue) {
    m_minimumValue = minimumValue;
    // A minimum that reaches the maximum pushes the maximum one above it: minimum 5 with maximum 1
    // gives maximum 6.
    if (m_minimumValue >= m_maximumValue) m_maximumValue = m_minimumValue + 1.0f;
    setValue(m_maximumValue);
}

void CCControlPotentiometer::setMaximumValue(float maximumValue) {
    m_maximumValue = maximumValue;
    if (m_minimumValue >= m_maximumValue) m_minimumValue = m_maximumValue - 1.0f;
    setValue(m_minimumValue);
}

bool CCControlPotentiometer::isTouchInside(CCTouch* touch) {
    const CCPoint location = getTouchLocation(touch);
    // Needs m_progressTimer to be set; init enables touches only after checking it.
    const float distance = distanceBetweenPoints(m_progressTimer->getPosition(), location);
    const CCSize size = getContentSize();
    return distance < std::min(size.width / 2, size.height / 2);
}

float CCControlPotentiometer::distanceBetweenPoints(CCPoint point1, CCPoint point2) {
    const float dx = point1.x - point2.x;
    const float dy = point1.y - point2.y;
    return std::sqrt(dx * dx + dy * dy);
}

float CCControlPotentiometer::angleBetweenLines(CCPoint beginLineA, CCPoint beginLineB, CCPoint endLineA,
                                                CCPoint endLineB) {
    const double a = beginLineB.x - beginLineA.x;
    const double b = beginLineB.y - beginLineA.y;
    const double c = endLineB.x - endLineA.x;
    const double d = endLineB.y - endLineA.y;
    // atan2 takes x before y here, so angles are measured from +y, clockwise: a vector pointing
    // right gives 90 degrees.
    const float atanA = float(std::atan2(a, b));
    const float atanB = float(std::atan2(c, d));
    return float((atanA - atanB) * 180.0 / kPi);
}

bool CCControlPotentiometer::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    m_previousLocation = getTouchLocation(touch);
    potentiometerBegan(m_previousLocation);
    return true;
}

void CCControlPotentiometer::ccTouchMoved(CCTouch* touch, CCEvent*) {
    potentiometerMoved(getTouchLocation(touch));
}

void CCControlPotentiometer::ccTouchEnded(CCTouch*, CCEvent*) { potentiometerEnded(CCPointZero); }

// A cancelled turn lets go of the knob like an ended one.
void CCControlPotentiometer::ccTouchCancelled(CCTouch*, CCEvent*) { potentiometerEnded(CCPointZero); }

void CCControlPotentiometer::potentiometerBegan(CCPoint) {
    setSelected(true);
    m_thumbSprite->setColor(kPressedThumbColour);
}

void CCControlPotentiometer::potentiometerMoved(CCPoint location) {
    const CCPoint centre = m_progressTimer->getPosition();
    float angle = angleBetweenLines(centre, location, centre, m_previousLocation);
    // Crossing the half-turn boundary yields a raw angle near ±360. Folding it into -180..180
    // keeps the short sweep, so a raw -358 becomes 2.
    if (angle > 180) {
        angle -= 360;
    } else if (angle < -180) {
        angle += 360;
    }
    // From centre (0,0), moving from previous (0,10) to location (10,0) sweeps 90 degrees, so with
    // range 0..1 the value rises by 0.25 before setValue clamps it.
    setValue(m_value + angle / 360.0f * (m_maximumValue - m_minimumValue));
    m_previousLocation = location;
}

void CCControlPotentiometer::potentiometerEnded(CCPoint) {
    m_thumbSprite->setColor(ccWHITE);
    setSelected(false);
}

}  // namespace tarra::extension
