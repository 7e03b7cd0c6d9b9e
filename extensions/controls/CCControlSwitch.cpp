/*
 * Keeps the on/off state and turns touches into moves of the CCControlSwitchSprite child, which
 * draws the strip and clamps its x. A touch begin stores the gap between the touch x and the
 * strip's x and greys the thumb. Each move then sets the strip's x to the touch x minus that gap.
 * The end picks a state, and setOn slides the strip there with a tween on the "sliderXPosition"
 * property, which the sprite receives through updateTweenAction.
 */
#include "controls/CCControlSwitch.h"

#include "actions/CCActionTween.h"
#include "controls/CCControlSwitchSprite.h"
#include "director/CCTouch.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

namespace {
const ccColor3B kPressedThumbColour = {166, 166, 166};
constexpr float kSlideDuration = 0.2f;
}  // namespace

CCControlSwitch* CCControlSwitch::create(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                                         CCSprite* thumbSprite) {
    return create(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

CCControlSwitch* CCControlSwitch::create(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                                         CCSprite* thumbSprite, CCLabelTTF* onLabel, CCLabelTTF* offLabel) {
    return ccAutoreleaseIfInitialised(new CCControlSwitch(), [&](CCControlSwitch* s) {
        return s->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel);
    });
}

CCControlSwitch::CCControlSwitch() = default;

// The switch sprite comes from new in init; as a child it is also held by the node tree.
CCControlSwitch::~CCControlSwitch() { CC_SAFE_RELEASE(m_switchSprite); }

bool CCControlSwitch::initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                                         CCSprite* thumbSprite) {
    return initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, nullptr, nullptr);
}

bool CCControlSwitch::initWithMaskSprite(CCSprite* maskSprite, CCSprite* onSprite, CCSprite* offSprite,
                                         CCSprite* thumbSprite, CCLabelTTF* onLabel, CCLabelTTF* offLabel) {
    if (!CCControl::init()) return false;
    setTouchEnabled(true);
    // On matches the strip, which the sprite's init leaves at its on position.
    m_on = true;

    // Drops a sprite left over from an earlier init before making a new one.
    CC_SAFE_RELEASE_NULL(m_switchSprite);
    m_switchSprite = new CCControlSwitchSprite();
    // A switch without its drawing cannot work: refuse it rather than hand out a dead control.
    if (!m_switchSprite->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel,
                                            offLabel)) {
        CC_SAFE_RELEASE_NULL(m_switchSprite);
        return false;
    }
    const CCSize size = m_switchSprite->getContentSize();
    m_switchSprite->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(m_switchSprite);

    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(size);
    return true;
}

void CCControlSwitch::setOn(bool isOn) { setOn(isOn, false); }

void CCControlSwitch::setOn(bool isOn, bool animated) {
    m_on = isOn;
    // The targets come from the sprite: with a 100-wide on sprite and a 40-wide thumb, on is 0 and
    // off is -80.
    const float target = m_on ? m_switchSprite->getOnPosition() : m_switchSprite->getOffPosition();
    if (animated) {
        m_switchSprite->runAction(CCActionTween::create(kSlideDuration, "sliderXPosition",
                                                        m_switchSprite->getSliderXPosition(), target));
    } else {
        m_switchSprite->setSliderXPosition(target);
    }
    // Sent at once, so listeners see the new state before an animated slide ends.
    sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlSwitch::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    if (m_switchSprite) m_switchSprite->setOpacity(enabled ? 255 : 128);
}

CCPoint CCControlSwitch::locationFromTouch(CCTouch* touch) {
    return convertToNodeSpace(touch->getLocation());
}

bool CCControlSwitch::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    m_moved = false;
    // The gap keeps the grabbed point under the finger: with the strip at -30 and the touch at 50
    // the gap is 80, and a move to 20 puts the strip at -60.
    m_touchOffsetX = locationFromTouch(touch).x - m_switchSprite->getSliderXPosition();
    m_switchSprite->getThumbSprite()->setColor(kPressedThumbColour);
    m_switchSprite->needsLayout();
    return true;
}

void CCControlSwitch::ccTouchMoved(CCTouch* touch, CCEvent*) {
    m_moved = true;
    m_switchSprite->setSliderXPosition(locationFromTouch(touch).x - m_touchOffsetX);
}

void CCControlSwitch::ccTouchEnded(CCTouch* touch, CCEvent*) {
    m_switchSprite->getThumbSprite()->setColor(ccWHITE);
    if (hasMoved()) {
        // Any move counts as a drag, and the state follows the half of the content width where the
        // touch ends: with width 100, an end at x 50 gives on.
        setOn(locationFromTouch(touch).x >= m_switchSprite->getContentSize().width / 2, true);
    } else {
        setOn(!m_on, true);
    }
}

// A cancelled touch settles the switch and sends the event just as an end does.
void CCControlSwitch::ccTouchCancelled(CCTouch* touch, CCEvent* event) { ccTouchEnded(touch, event); }

}  // namespace tarra::extension
