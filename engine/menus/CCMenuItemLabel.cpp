/*
 * Wraps a label node in a menu item. Selecting runs a tagged scale action that zooms to 1.2 times
 * the resting scale over 0.1 seconds, and unselecting scales back down. Activating stops all
 * actions and restores the resting scale before the callback runs. Disabling saves the label's
 * colour and paints it in the disabled colour, and enabling restores the saved colour.
 */
#include "menus/CCMenuItemLabel.h"

#include "actions/CCScaleTo.h"
#include "labels/CCLabelProtocol.h"
#include "scene/CCRGBAProtocol.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// Action tag of the zoom shown while selected.
constexpr int kZoomActionTag = 0x7A225002;
constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;

}  // namespace

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    return ccAutoreleaseIfInitialised(new CCMenuItemLabel(), [&](CCMenuItemLabel* item) {
        return item->initWithLabel(label, target, selector);
    });
}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label) { return create(label, nullptr, nullptr); }

bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    // The result is not checked, since initWithTarget only sets fields and returns true.
    initWithTarget(target, selector);
    m_fOriginalScale = 1.0f;
    // The backup is overwritten on the first real disable, so white here is only a starting value.
    m_tColorBackup = ccWHITE;
    setDisabledColor(ccc3(126, 126, 126));
    setLabel(label);
    // With cascading on, colour and opacity set on the item pass on to its children, the label
    // among them.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemLabel::setString(const char* text) {
    // A label without the text protocol is left unchanged, and the item keeps its size.
    if (auto* protocol = dynamic_cast<CCLabelProtocol*>(m_pLabel)) {
        protocol->setString(text);
        setContentSize(m_pLabel->getContentSize());
    }
}

const ccColor3B& CCMenuItemLabel::getDisabledColor() { return m_tDisabledColor; }

void CCMenuItemLabel::setDisabledColor(const ccColor3B& color) { m_tDisabledColor = color; }

CCNode* CCMenuItemLabel::getLabel() { return m_pLabel; }

void CCMenuItemLabel::setLabel(CCNode* label) {
    // Adding the current label again would leave it in the children with its actions stopped.
    if (label == m_pLabel) return;
    if (label) {
        // The new label is added before the old one is removed. A null label removes the old one
        // and leaves the item's content size as it was.
        addChild(label);
        label->setAnchorPoint(CCPointZero);
        setContentSize(label->getContentSize());
    }
    if (m_pLabel) removeChild(m_pLabel, true);
    m_pLabel = label;
}

void CCMenuItemLabel::setLabelColor(const ccColor3B& color) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pLabel)) rgba->setColor(color);
}

ccColor3B CCMenuItemLabel::labelColor() {
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pLabel);
    // A label without the colour protocol reports white, and that is what gets saved on disable.
    return rgba ? rgba->getColor() : ccWHITE;
}

// Activation cuts a zoom short: the callback sees the item at its resting scale.
void CCMenuItemLabel::activate() {
    if (!m_bEnabled) return;
    // Stops every action on the item, not just the zoom.
    stopAllActions();
    setScale(m_fOriginalScale);
    CCMenuItem::activate();
}

void CCMenuItemLabel::selected() {
    // A disabled item ignores selection, so there is no zoom and the flag stays unchanged.
    if (!m_bEnabled) return;
    CCMenuItem::selected();
    // A zoom-out still running was started from the resting scale, which stays the base.
    if (CCAction* running = getActionByTag(kZoomActionTag)) {
        stopAction(running);
    } else {
        m_fOriginalScale = getScale();
    }
    // With a resting scale of 1.0 the target is 1.2. If the item is selected again mid zoom-out,
    // say at 1.1, the base stays 1.0 instead of becoming 1.1, which would give 1.32.
    CCAction* zoomIn = CCScaleTo::create(kZoomDuration, m_fOriginalScale * kZoomFactor);
    zoomIn->setTag(kZoomActionTag);
    runAction(zoomIn);
}

void CCMenuItemLabel::unselected() {
    if (!m_bEnabled) return;
    CCMenuItem::unselected();
    // A zoom-in still running is stopped first, so two scale actions never compete.
    stopActionByTag(kZoomActionTag);
    CCAction* zoomOut = CCScaleTo::create(kZoomDuration, m_fOriginalScale);
    zoomOut->setTag(kZoomActionTag);
    runAction(zoomOut);
}

void CCMenuItemLabel::setEnabled(bool enabled) {
    // Colours change only on a real change. Disabling twice would otherwise save the grey as the
    // normal colour.
    if (enabled != m_bEnabled) {
        if (enabled) {
            setLabelColor(m_tColorBackup);
        } else {
            m_tColorBackup = labelColor();
            setLabelColor(m_tDisabledColor);
        }
    }
    CCMenuItem::setEnabled(enabled);
}

}  // namespace tarra
