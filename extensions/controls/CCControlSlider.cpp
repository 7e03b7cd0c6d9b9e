/*
 * Keeps a float value clamped to [minimum, maximum] and lays out the thumb and a cut-down progress
 * bar from it. A touch is taken only inside the widened box while the slider is enabled and
 * visible. sliderBegan greys the thumb and marks the control selected. Each move maps the clamped
 * touch x to a value through valueForLocation, and the end reads the value back from the thumb
 * before releasing it. Every setValue lays out again and sends the value-changed event, so each
 * drag step sends one.
 */
#include "controls/CCControlSlider.h"

#include "controls/CCControlUtils.h"
#include "director/CCTouch.h"
#include "sprites/CCSprite.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra::extension {

namespace {
const ccColor3B kPressedThumbColour = {166, 166, 166};
}

CCControlSlider* CCControlSlider::create(const char* bgFile, const char* progressFile,
                                         const char* thumbFile) {
    // The three sprites are built from image files and passed to the sprite overload, which does
    // the layout.
    return create(CCSprite::create(bgFile), CCSprite::create(progressFile), CCSprite::create(thumbFile));
}

CCControlSlider* CCControlSlider::create(CCSprite* backgroundSprite, CCSprite* progressSprite,
                                         CCSprite* thumbSprite) {
    auto* slider = new CCControlSlider();
    slider->initWithSprites(backgroundSprite, progressSprite, thumbSprite);
    // The slider leaves new with one reference; autorelease gives it to the pool, so a caller who
    // keeps the slider must retain it.
    slider->autorelease();
    return slider;
}

CCControlSlider::CCControlSlider() = default;

CCControlSlider::~CCControlSlider() {
    // The sprites are also children, but these releases match the retains taken by the setters.
    CC_SAFE_RELEASE(m_thumbSprite);
    CC_SAFE_RELEASE(m_progressSprite);
    CC_SAFE_RELEASE(m_backgroundSprite);
}

bool CCControlSlider::initWithSprites(CCSprite* backgroundSprite, CCSprite* progressSprite,
                                      CCSprite* thumbSprite) {
    if (!CCControl::init()) return false;
    if (!backgroundSprite || !progressSprite || !thumbSprite) {
        CCLog("CCControlSlider: a background, a progress and a thumb sprite are required");
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    setTouchEnabled(true);

    setBackgroundSprite(backgroundSprite);
    setProgressSprite(progressSprite);
    setThumbSprite(thumbSprite);

    // The control is as large as the union of the bar and thumb boxes as they stand before being
    // moved, so a thumb taller than the bar makes the control taller.
    const CCRect bounds =
        CCControlUtils::CCRectUnion(backgroundSprite->boundingBox(), thumbSprite->boundingBox());
    setContentSize(bounds.size);
    const CCSize size = getContentSize();

    backgroundSprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    backgroundSprite->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(backgroundSprite);

    // Anchored at its left edge, the progress sprite shrinks from the right when needsLayout cuts
    // its texture width, so its start stays at x 0.
    progressSprite->setAnchorPoint(CCPoint(0.0f, 0.5f));
    progressSprite->setPosition(CCPoint(0.0f, size.height / 2));
    addChild(progressSprite);

    thumbSprite->setPosition(CCPoint(0.0f, size.height / 2));
    addChild(thumbSprite);

    m_minimumValue = 0.0f;
    m_maximumValue = 1.0f;
    // The allowed range starts as the whole bar; left at zero it would pin every drag to 0.
    m_minimumAllowedValue = m_minimumValue;
    m_maximumAllowedValue = m_maximumValue;
    // Puts the thumb at the left end and sends a value-changed event during init.
    setValue(m_minimumValue);
    return true;
}

void CCControlSlider::setThumbSprite(CCSprite* sprite) { ccReplaceRetained(m_thumbSprite, sprite); }
void CCControlSlider::setProgressSprite(CCSprite* sprite) { ccReplaceRetained(m_progressSprite, sprite); }
void CCControlSlider::setBackgroundSprite(CCSprite* sprite) { ccReplaceRetained(m_backgroundSprite, sprite); }

void CCControlSlider::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    if (m_thumbSprite) m_thumbSprite->setOpacity(enabled ? 255 : 128);
}

void CCControlSlider::setValue(float value) {
    // The whole range is used here, not the allowed range, which only touch values go through:
    // with 0..1, 1.5 becomes 1 and -2 becomes 0.
    if (m_minimumValue > value) value = m_minimumValue;
    if (value > m_maximumValue) value = m_maximumValue;
    m_value = value;
    needsLayout();
    sendActionsForControlEvents(CCControlEventValueChanged);
}

void CCControlSlider::setMinimumValue(float minimumValue) {
    m_minimumValue = minimumValue;
    m_minimumAllowedValue = minimumValue;
    // Keeps the range non-empty: with maximum 1, setMinimumValue(3) moves the maximum to 4, and
    // setValue then lifts the value to 3.
    if (m_minimumValue >= m_maximumValue) m_maximumValue = m_minimumValue + 1.0f;
    setValue(m_value);
}

void CCControlSlider::setMaximumValue(float maximumValue) {
    m_maximumValue = maximumValue;
    m_maximumAllowedValue = maximumValue;
    // Likewise, with minimum 0, setMaximumValue(-2) moves the minimum to -3.
    if (m_minimumValue >= m_maximumValue) m_minimumValue = m_maximumValue - 1.0f;
    setValue(m_value);
}

void CCControlSlider::needsLayout() {
    if (!m_thumbSprite || !m_backgroundSprite || !m_progressSprite) return;
    // With range 0..10 and value 2.5, percent is 0.25, so a 200-wide bar puts the thumb centre at
    // x 50 and cuts the progress texture to 50.
    const float percent = (m_value - m_minimumValue) / (m_maximumValue - m_minimumValue);
    CCPoint position = m_thumbSprite->getPosition();
    position.x = percent * m_backgroundSprite->getContentSize().width;
    m_thumbSprite->setPosition(position);

    CCRect textureRect = m_progressSprite->getTextureRect();
    textureRect.size.width = position.x;
    // Keeps the rect's rotation flag and passes the cut size as the untrimmed size, so the
    // sprite's size follows the cut.
    m_progressSprite->setTextureRect(textureRect, m_progressSprite->isTextureRectRotated(), textureRect.size);
}

bool CCControlSlider::isTouchInside(CCTouch* touch) {
    // The bounding box is in the parent's space, so the touch is converted there; the slider must
    // have a parent.
    const CCPoint location = getParent()->convertToNodeSpace(touch->getLocation());
    CCRect box = boundingBox();
    const float thumbWidth = m_thumbSprite ? m_thumbSprite->getContentSize().width : 0.0f;
    box.size.width += thumbWidth;
    box.origin.x -= thumbWidth / 2;
    return box.containsPoint(location);
}

CCPoint CCControlSlider::locationFromTouch(CCTouch* touch) {
    CCPoint location = convertToNodeSpace(touch->getLocation());
    const float barWidth = m_backgroundSprite ? m_backgroundSprite->getContentSize().width : 0.0f;
    if (location.x < 0) {
        location.x = 0;
    } else if (location.x > barWidth) {
        location.x = barWidth;
    }
    return location;
}

// Maps x, as a share of the bar width, into the full range and then clamps it to the allowed
// range: with range 0..10, width 200 and x 150 the value is 7.5, cut to 5 if the allowed maximum
// is 5.
float CCControlSlider::valueForLocation(CCPoint location) {
    const float percent = location.x / m_backgroundSprite->getContentSize().width;
    float value = m_minimumValue + percent * (m_maximumValue - m_minimumValue);
    if (value > m_maximumAllowedValue) value = m_maximumAllowedValue;
    if (value < m_minimumAllowedValue) value = m_minimumAllowedValue;
    return value;
}

bool CCControlSlider::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Returning false leaves the touch to other handlers; returning true claims it, so its moves
    // and end arrive here.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    sliderBegan(locationFromTouch(touch));
    return true;
}

void CCControlSlider::ccTouchMoved(CCTouch* touch, CCEvent*) { sliderMoved(locationFromTouch(touch)); }

// The end position is not used, because sliderEnded reads the value back from the thumb.
void CCControlSlider::ccTouchEnded(CCTouch*, CCEvent*) { sliderEnded(CCPointZero); }

// A cancelled drag lets go of the thumb where it is, without a final value.
void CCControlSlider::ccTouchCancelled(CCTouch*, CCEvent*) { releaseThumb(); }

void CCControlSlider::sliderBegan(CCPoint location) {
    CCControl::setSelected(true);
    m_thumbSprite->setColor(kPressedThumbColour);
    setValue(valueForLocation(location));
}

void CCControlSlider::sliderMoved(CCPoint location) { setValue(valueForLocation(location)); }

void CCControlSlider::sliderEnded(CCPoint) {
    // The thumb's x is in the same node space as touch locations, so this recomputes the value it
    // shows and sends one more value-changed event.
    if (isSelected()) setValue(valueForLocation(m_thumbSprite->getPosition()));
    releaseThumb();
}

void CCControlSlider::releaseThumb() {
    // Undoes the grey set in sliderBegan.
    m_thumbSprite->setColor(ccWHITE);
    CCControl::setSelected(false);
}

}  // namespace tarra::extension
