/*
 * Holds a double value between a minimum and a maximum and steps it by the step value from two
 * side-by-side halves; the minus half is as wide as the minus sprite. A touch begin picks the
 * pressed half and, with autorepeat on, schedules update, which steps toward that half on its
 * ticks. Leaving the control releases both halves and stops the repetition, and a touch that ends
 * inside steps once more by the side of its x. setValueWithSendingEvent is where the value is
 * clamped or wrapped, the labels are recoloured and the event is sent.
 */
#include "controls/CCControlStepper.h"

#include "controls/CCControlUtils.h"
#include "labels/CCLabelTTF.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra::extension {

namespace {

const ccColor3B kActiveLabelColour = {55, 55, 55};
const ccColor3B kDimmedLabelColour = {147, 147, 147};
const ccColor3B kPressedColour = {166, 166, 166};
constexpr float kAutorepeatDelay = 0.45f;
constexpr float kAutorepeatInterval = 0.15f;
// Until this tick only every third tick steps.
constexpr int kAutorepeatIncreaseTick = 12;
constexpr const char* kLabelFont = "CourierNewPSMT";
constexpr float kLabelFontSize = 40;

}  // namespace

CCControlStepper* CCControlStepper::create(CCSprite* minusSprite, CCSprite* plusSprite) {
    return ccAutoreleaseIfInitialised(new CCControlStepper(), [&](CCControlStepper* stepper) {
        return stepper->initWithMinusSpriteAndPlusSprite(minusSprite, plusSprite);
    });
}

CCControlStepper::CCControlStepper() = default;

CCControlStepper::~CCControlStepper() {
    // Stops the repeating update first, so it cannot fire on a stepper being torn down.
    unscheduleAllSelectors();
    CC_SAFE_RELEASE(m_minusSprite);
    CC_SAFE_RELEASE(m_plusSprite);
    CC_SAFE_RELEASE(m_minusLabel);
    CC_SAFE_RELEASE(m_plusLabel);
}

bool CCControlStepper::initWithMinusSpriteAndPlusSprite(CCSprite* minusSprite, CCSprite* plusSprite) {
    if (!CCControl::init()) return false;
    if (!minusSprite || !plusSprite) {
        CCLog("CCControlStepper: a minus and a plus sprite are required");
        return false;
    }
    setTouchEnabled(true);
    m_autorepeat = true;
    m_continuous = true;
    // Defaults are range 0..100 from 0 in steps of 1, so the minus label starts dimmed.
    m_minimumValue = 0;
    m_maximumValue = 100;
    m_value = 0;
    m_stepValue = 1;
    m_wraps = false;
    setIgnoreAnchorPointForPosition(false);

    const CCSize minusSize = minusSprite->getContentSize();
    const CCSize plusSize = plusSprite->getContentSize();

    setMinusSprite(minusSprite);
    // Each centre is placed by hand: with two 40x30 halves the minus sprite sits at (20, 15) and
    // the plus sprite at (60, 15), both at the middle of the minus height.
    minusSprite->setPosition(CCPoint(minusSize.width / 2, minusSize.height / 2));
    addChild(minusSprite);
    setMinusLabel(CCLabelTTF::create("-", kLabelFont, kLabelFontSize));
    m_minusLabel->setColor(kDimmedLabelColour);
    m_minusLabel->setPosition(CCPoint(minusSize.width / 2, minusSize.height / 2));
    // The labels are children of the sprites, so they are centred in sprite space and move with
    // them.
    minusSprite->addChild(m_minusLabel);

    setPlusSprite(plusSprite);
    plusSprite->setPosition(CCPoint(minusSize.width + plusSize.width / 2, minusSize.height / 2));
    addChild(plusSprite);
    setPlusLabel(CCLabelTTF::create("+", kLabelFont, kLabelFontSize));
    m_plusLabel->setColor(kActiveLabelColour);
    m_plusLabel->setPosition(CCPoint(plusSize.width / 2, plusSize.height / 2));
    plusSprite->addChild(m_plusLabel);

    const CCRect bounds = CCControlUtils::CCRectUnion(minusSprite->boundingBox(), plusSprite->boundingBox());
    setContentSize(CCSize(minusSize.width + plusSize.width, bounds.size.height));
    return true;
}

void CCControlStepper::setMinusSprite(CCSprite* sprite) { ccReplaceRetained(m_minusSprite, sprite); }
void CCControlStepper::setPlusSprite(CCSprite* sprite) { ccReplaceRetained(m_plusSprite, sprite); }
void CCControlStepper::setMinusLabel(CCLabelTTF* label) { ccReplaceRetained(m_minusLabel, label); }
void CCControlStepper::setPlusLabel(CCLabelTTF* label) { ccReplaceRetained(m_plusLabel, label); }

void CCControlStepper::setWraps(bool wraps) {
    m_wraps = wraps;
    // When wrapping, either end leads round to the other, so both labels are lit; otherwise
    // setValue below recolours them, and it sends a value-changed event in both cases.
    if (m_wraps) {
        if (m_minusLabel) m_minusLabel->setColor(kActiveLabelColour);
        if (m_plusLabel) m_plusLabel->setColor(kActiveLabelColour);
    }
    setValue(m_value);
}

void CCControlStepper::setMinimumValue(double minimumValue) {
    m_minimumValue = minimumValue;
    // setValue re-clamps the current value to the new bound and sends an event.
    setValue(m_value);
}

void CCControlStepper::setMaximumValue(double maximumValue) {
    m_maximumValue = maximumValue;
    setValue(m_value);
}

void CCControlStepper::setValue(double value) { setValueWithSendingEvent(value, true); }

void CCControlStepper::setValueWithSendingEvent(double value, bool send) {
    // An out-of-range value goes to the near bound, or with wrapping to the far bound however far
    // it overshoots: with 0..100, 101 becomes 0 and -1 becomes 100.
    if (m_minimumValue > value) {
        value = m_wraps ? m_maximumValue : m_minimumValue;
    } else if (value > m_maximumValue) {
        value = m_wraps ? m_minimumValue : m_maximumValue;
    }
    m_value = value;
    // Dimming compares for exact equality with the bounds, so a value that is only near a bound
    // keeps its label lit.
    if (!m_wraps) {
        if (m_minusLabel)
            m_minusLabel->setColor(value == m_minimumValue ? kDimmedLabelColour : kActiveLabelColour);
        if (m_plusLabel)
            m_plusLabel->setColor(value == m_maximumValue ? kDimmedLabelColour : kActiveLabelColour);
    }
    // With send false, as from update when the stepper is not continuous, the value changes
    // without an event.
    if (send) sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlStepper::startAutorepeat() {
    // Starting at -1 makes the first tick count 0, which steps; that tick comes after the 0.45 s
    // delay and the rest follow every 0.15 s.
    m_repeatTickCount = -1;
    schedule(schedule_selector(CCControlStepper::update), kAutorepeatInterval, kCCRepeatForever,
             kAutorepeatDelay);
}

void CCControlStepper::stopAutorepeat() { unschedule(schedule_selector(CCControlStepper::update)); }

void CCControlStepper::update(float) {
    ++m_repeatTickCount;
    // Ticks 0 to 11 step only when divisible by 3 (0, 3, 6, 9); from tick 12 on, each tick steps.
    if (m_repeatTickCount < kAutorepeatIncreaseTick && m_repeatTickCount % 3 != 0) return;
    if (m_pressedPart == kCCControlStepperPartMinus) {
        setValueWithSendingEvent(m_value - m_stepValue, m_continuous);
    } else if (m_pressedPart == kCCControlStepperPartPlus) {
        setValueWithSendingEvent(m_value + m_stepValue, m_continuous);
    }
}

void CCControlStepper::updatePressedPart(CCPoint location) {
    const float minusWidth = m_minusSprite->getContentSize().width;
    // A half is pressed only if it can still move the value: at the minimum, a touch on minus
    // presses nothing and both halves stay white.
    if (location.x < minusWidth && m_value > m_minimumValue) {
        m_pressedPart = kCCControlStepperPartMinus;
        m_minusSprite->setColor(kPressedColour);
        m_plusSprite->setColor(ccWHITE);
    } else if (location.x >= minusWidth && m_value < m_maximumValue) {
        m_pressedPart = kCCControlStepperPartPlus;
        m_minusSprite->setColor(ccWHITE);
        m_plusSprite->setColor(kPressedColour);
    } else {
        m_pressedPart = kCCControlStepperPartNone;
        m_minusSprite->setColor(ccWHITE);
        m_plusSprite->setColor(ccWHITE);
    }
}

void CCControlStepper::releaseHalves() {
    m_pressedPart = kCCControlStepperPartNone;
    m_minusSprite->setColor(ccWHITE);
    m_plusSprite->setColor(ccWHITE);
    if (m_autorepeat) stopAutorepeat();
}

bool CCControlStepper::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    updatePressedPart(getTouchLocation(touch));
    m_touchInside = true;
    if (m_autorepeat) startAutorepeat();
    return true;
}

// A move inside may switch the pressed half without restarting the repetition; coming back in
// after leaving restarts it from the slow phase.
void CCControlStepper::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (isTouchInside(touch)) {
        updatePressedPart(getTouchLocation(touch));
        if (!m_touchInside) {
            m_touchInside = true;
            if (m_autorepeat) startAutorepeat();
        }
    } else {
        m_touchInside = false;
        releaseHalves();
    }
}

void CCControlStepper::ccTouchEnded(CCTouch* touch, CCEvent*) {
    m_minusSprite->setColor(ccWHITE);
    m_plusSprite->setColor(ccWHITE);
    if (m_autorepeat) stopAutorepeat();
    if (isTouchInside(touch)) {
        const CCPoint location = getTouchLocation(touch);
        // The release step does not depend on the pressed half: x alone picks the direction, and
        // setValue clamps or wraps and sends an event. After a held press this adds one step to
        // the repeated ones.
        setValue(m_value + (location.x < m_minusSprite->getContentSize().width ? -m_stepValue : m_stepValue));
    }
}

// A cancelled touch stops the repetition; without it the steps would go on until destruction.
void CCControlStepper::ccTouchCancelled(CCTouch*, CCEvent*) {
    m_touchInside = false;
    releaseHalves();
}

}  // namespace tarra::extension
