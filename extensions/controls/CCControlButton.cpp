/*
 * Builds a push button from a title label and a CCScale9Sprite background, keeping per-state
 * titles, title colours, label nodes and background sprites in four dictionaries keyed by control
 * state. State changes and the sizing setters call needsLayout, and the per-state setters do so
 * when they change the current state. needsLayout looks up the current state's entries, falling
 * back to the Normal entry, shows only that label and sprite, sizes the background around the
 * label and resizes the button to fit both. Touches arrive through the swallowing handler that
 * CCControl registers; they move the pushed and highlighted flags and send the matching control
 * events, and highlighting also runs a short scale action.
 */
#include "controls/CCControlButton.h"

#include "actions/CCScaleTo.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "controls/CCColor3bObject.h"
#include "controls/CCControlUtils.h"
#include "controls/CCScale9Sprite.h"
#include "labels/CCLabelBMFont.h"
#include "labels/CCLabelTTF.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra::extension {

namespace {

// Highlighting scales the button to 110% over 0.05 seconds, and unhighlighting scales it back to 1
// over the same time.
constexpr float kZoomDuration = 0.05f;
constexpr float kZoomedScale = 1.1f;

// Buttons made with arguments are handed back even when their initialiser refused.
template <typename Init>
CCControlButton* createAlways(Init init) {
    // The initialiser's result is ignored and the button is autoreleased either way, so the caller
    // gets a refused button as well and must retain it to keep it.
    auto* button = new CCControlButton();
    init(button);
    button->autorelease();
    return button;
}

// A missing node takes part in the union in needsLayout as an empty rect instead of being
// dereferenced.
CCRect boundsOrZero(CCNode* node) { return node ? node->boundingBox() : CCRectZero; }

}  // namespace

CCControlButton* CCControlButton::create() { return ccCreateInitialised<CCControlButton>(); }

CCControlButton* CCControlButton::create(CCNode* label, CCScale9Sprite* backgroundSprite) {
    return createAlways(
        [&](CCControlButton* b) { return b->initWithLabelAndBackgroundSprite(label, backgroundSprite); });
}

CCControlButton* CCControlButton::create(const std::string& title, const char* fontName, float fontSize) {
    return createAlways([&](CCControlButton* b) {
        return b->initWithTitleAndFontNameAndFontSize(title, fontName, fontSize);
    });
}

CCControlButton* CCControlButton::create(CCScale9Sprite* sprite) {
    return createAlways([&](CCControlButton* b) { return b->initWithBackgroundSprite(sprite); });
}

CCControlButton::CCControlButton() = default;

CCControlButton::~CCControlButton() {
    CC_SAFE_RELEASE(m_currentTitle);
    CC_SAFE_RELEASE(m_titleLabel);
    CC_SAFE_RELEASE(m_backgroundSpriteDispatchTable);
    CC_SAFE_RELEASE(m_titleLabelDispatchTable);
    CC_SAFE_RELEASE(m_titleColorDispatchTable);
    CC_SAFE_RELEASE(m_titleDispatchTable);
    CC_SAFE_RELEASE(m_backgroundSprite);
}

// The default button is an empty 12-point Helvetica label over an empty scale-9 sprite.
bool CCControlButton::init() {
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Helvetica", 12),
                                            CCScale9Sprite::create());
}

bool CCControlButton::initWithTitleAndFontNameAndFontSize(const std::string& title, const char* fontName,
                                                          float fontSize) {
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create(title.c_str(), fontName, fontSize),
                                            CCScale9Sprite::create());
}

bool CCControlButton::initWithBackgroundSprite(CCScale9Sprite* sprite) {
    // With only a background given, the label starts empty in 30-point Arial.
    return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Arial", 30), sprite);
}

bool CCControlButton::initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite) {
    // CCControl::init calls the state setters, which reach this class's needsLayout; that layout
    // does nothing until the flag set below is on.
    if (!CCControl::init()) return false;
    auto* labelText = dynamic_cast<CCLabelProtocol*>(label);
    auto* labelColour = dynamic_cast<CCRGBAProtocol*>(label);
    // Refused before any per-state table exists, so the button stays an inert control.
    if (!labelText || !labelColour || !backgroundSprite) {
        CCLog("CCControlButton: needs a label with text and colour and a background sprite");
        return false;
    }

    // From here needsLayout runs, so the setters that follow already lay the button out, at first
    // against empty tables.
    m_parentInited = true;
    setTitleDispatchTable(CCDictionary::create());
    setTitleColorDispatchTable(CCDictionary::create());
    setTitleLabelDispatchTable(CCDictionary::create());
    setBackgroundSpriteDispatchTable(CCDictionary::create());

    setTouchEnabled(true);
    m_isPushed = false;
    m_zoomOnTouchDown = true;
    CC_SAFE_RELEASE_NULL(m_currentTitle);
    setAdjustBackgroundImage(true);
    // A zero preferred size switches the background into following the label's size plus the
    // margins.
    setPreferredSize(CCSize(0, 0));

    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(CCPoint(0.5f, 0.5f));

    // The layouts run by the setters above found empty tables and set both members to null, so the
    // given label and sprite are stored again before the Normal entries are filled.
    setTitleLabel(label);
    setBackgroundSprite(backgroundSprite);

    setColor(ccWHITE);
    setOpacity(255);
    setOpacityModifyRGB(true);

    // The label's current text and colour become the Normal entries, which every state without its
    // own entry falls back to.
    setTitleForState(CCString::create(labelText->getString()), CCControlStateNormal);
    setTitleColorForState(labelColour->getColor(), CCControlStateNormal);
    setTitleLabelForState(label, CCControlStateNormal);
    setBackgroundSpriteForState(backgroundSprite, CCControlStateNormal);

    setLabelAnchorPoint(CCPoint(0.5f, 0.5f));
    needsLayout();
    return true;
}

// ---- state --------------------------------------------------------------------------------------

void CCControlButton::setEnabled(bool enabled) {
    CCControl::setEnabled(enabled);
    // CCControl::setEnabled already reaches needsLayout through the virtual call, so the layout
    // runs twice here.
    needsLayout();
}

void CCControlButton::setSelected(bool selected) {
    CCControl::setSelected(selected);
    needsLayout();
}

void CCControlButton::setHighlighted(bool highlighted) {
    // The state is set before the base call because that call runs needsLayout, which reads
    // m_eState; unhighlighting sets Normal whether or not the button is enabled.
    m_eState = highlighted ? CCControlStateHighlighted : CCControlStateNormal;
    CCControl::setHighlighted(highlighted);

    // An unfinished zoom is stopped first so that only one scale action drives the button at a
    // time.
    if (CCAction* zoom = getActionByTag(kZoomActionTag)) stopAction(zoom);
    needsLayout();

    if (m_zoomOnTouchDown) {
        // For example, a highlighted button that is enabled and not selected zooms to 1.1; in
        // every other case it returns to 1.
        const float scale = isHighlighted() && isEnabled() && !isSelected() ? kZoomedScale : 1.0f;
        CCAction* zoom = CCScaleTo::create(kZoomDuration, scale);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

// ---- touches ------------------------------------------------------------------------------------

bool CCControlButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Returning false leaves the touch to other handlers; returning true claims it, and because
    // the handler swallows, later handlers do not see it.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
    m_isPushed = true;
    setHighlighted(true);
    sendActionsForControlEvents(CCControlEventTouchDown);
    return true;
}

void CCControlButton::ccTouchMoved(CCTouch* touch, CCEvent*) {
    // A touch that can no longer act only drops the highlight, and no event is sent.
    if (!isEnabled() || !isPushed() || isSelected()) {
        if (isHighlighted()) setHighlighted(false);
        return;
    }
    // Highlight tracks whether the finger is inside: entering sends DragEnter, staying inside
    // sends DragInside, leaving sends DragExit, and staying outside sends DragOutside.
    const bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setHighlighted(true);
        sendActionsForControlEvents(CCControlEventTouchDragEnter);
    } else if (inside) {
        sendActionsForControlEvents(CCControlEventTouchDragInside);
    } else if (isHighlighted()) {
        setHighlighted(false);
        sendActionsForControlEvents(CCControlEventTouchDragExit);
    } else {
        sendActionsForControlEvents(CCControlEventTouchDragOutside);
    }
}

void CCControlButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // The flags are cleared before the event is sent, so handlers already see an unpushed,
    // unhighlighted button.
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(isTouchInside(touch) ? CCControlEventTouchUpInside
                                                     : CCControlEventTouchUpOutside);
}

void CCControlButton::ccTouchCancelled(CCTouch*, CCEvent*) {
    m_isPushed = false;
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchCancel);
}

// ---- colour -------------------------------------------------------------------------------------

GLubyte CCControlButton::getOpacity() { return m_rgba.realOpacity; }

void CCControlButton::setOpacity(GLubyte opacity) {
    // Every state's background sprite gets the opacity, including the hidden ones, so a later
    // change of state keeps it; labels are left alone.
    CCControl::setOpacity(opacity);
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_backgroundSpriteDispatchTable, element) {
        static_cast<CCScale9Sprite*>(element->getObject())->setOpacity(opacity);
    }
}

// Returns the colour set on the button, not a colour combined from its parents.
const ccColor3B& CCControlButton::getColor() { return m_rgba.realColor; }

void CCControlButton::setColor(const ccColor3B& color) {
    // Like opacity, the colour reaches every background sprite but no label.
    CCControl::setColor(color);
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_backgroundSpriteDispatchTable, element) {
        static_cast<CCScale9Sprite*>(element->getObject())->setColor(color);
    }
}

// ---- plain properties ---------------------------------------------------------------------------

void CCControlButton::setTitleLabel(CCNode* label) { ccReplaceRetained(m_titleLabel, label); }

void CCControlButton::setBackgroundSprite(CCScale9Sprite* sprite) {
    ccReplaceRetained(m_backgroundSprite, sprite);
}

void CCControlButton::setTitleDispatchTable(CCDictionary* table) {
    ccReplaceRetained(m_titleDispatchTable, table);
}

void CCControlButton::setTitleColorDispatchTable(CCDictionary* table) {
    ccReplaceRetained(m_titleColorDispatchTable, table);
}

void CCControlButton::setTitleLabelDispatchTable(CCDictionary* table) {
    ccReplaceRetained(m_titleLabelDispatchTable, table);
}

void CCControlButton::setBackgroundSpriteDispatchTable(CCDictionary* table) {
    ccReplaceRetained(m_backgroundSpriteDispatchTable, table);
}

void CCControlButton::setPreferredSize(CCSize size) {
    // Only a size of exactly zero by zero turns on adjustment; a size such as 0 by 40 counts as
    // fixed, and needsLayout then fills its zero width from the label.
    if (size.width == 0 && size.height == 0) {
        m_doesAdjustBackgroundImage = true;
    } else {
        m_doesAdjustBackgroundImage = false;
        CCDictElement* element = nullptr;
        CCDICT_FOREACH(m_backgroundSpriteDispatchTable, element) {
            static_cast<CCScale9Sprite*>(element->getObject())->setPreferredSize(size);
        }
    }
    m_preferredSize = size;
    needsLayout();
}

void CCControlButton::setAdjustBackgroundImage(bool adjustBackgroundImage) {
    m_doesAdjustBackgroundImage = adjustBackgroundImage;
    needsLayout();
}

void CCControlButton::setMargins(int marginH, int marginV) {
    // Margins are used only in adjust mode, where each is added on both sides of the label.
    m_horizontalMargin = marginH;
    m_verticalMargin = marginV;
    needsLayout();
}

void CCControlButton::setLabelAnchorPoint(CCPoint anchorPoint) {
    m_labelAnchorPoint = anchorPoint;
    // needsLayout applies the stored anchor again to whichever label becomes current.
    if (m_titleLabel) m_titleLabel->setAnchorPoint(anchorPoint);
}

// ---- per-state properties -----------------------------------------------------------------------

CCObject* CCControlButton::entryForState(CCDictionary* table, CCControlState state) {
    // A state without its own entry uses the Normal one; with only a Normal title, asking for the
    // Highlighted title returns the Normal title, and the result is null when neither exists.
    if (!table) return nullptr;
    if (CCObject* entry = table->objectForKey(intptr_t(state))) return entry;
    return table->objectForKey(intptr_t(CCControlStateNormal));
}

void CCControlButton::layoutIfCurrent(CCControlState state) {
    // Only a change to the state now shown is laid out again, so setting a Normal entry while the
    // button is highlighted does not relayout, even when the highlighted state falls back to that
    // entry.
    if (getState() == state) needsLayout();
}

void CCControlButton::removeStateNode(CCDictionary* table, CCControlState state) {
    // A replaced node also leaves the button's children, so only nodes still in a table stay
    // attached.
    if (auto* previous = static_cast<CCNode*>(table->objectForKey(intptr_t(state)))) {
        removeChild(previous, true);
        table->removeObjectForKey(intptr_t(state));
    }
}

CCString* CCControlButton::getTitleForState(CCControlState state) {
    // Empty when there is no table yet, but null when the table exists and neither this state nor
    // Normal has a title.
    if (!m_titleDispatchTable) return CCString::create("");
    return static_cast<CCString*>(entryForState(m_titleDispatchTable, state));
}

void CCControlButton::setTitleForState(CCString* title, CCControlState state) {
    if (!m_titleDispatchTable) return;
    // Removing before setting means a null title clears the state's own entry, so the state falls
    // back to Normal.
    m_titleDispatchTable->removeObjectForKey(intptr_t(state));
    if (title) m_titleDispatchTable->setObject(title, intptr_t(state));
    layoutIfCurrent(state);
}

const ccColor3B CCControlButton::getTitleColorForState(CCControlState state) {
    auto* colour = static_cast<CCColor3bObject*>(entryForState(m_titleColorDispatchTable, state));
    // White when neither this state nor Normal has a colour.
    return colour ? colour->value : ccWHITE;
}

void CCControlButton::setTitleColorForState(ccColor3B color, CCControlState state) {
    if (!m_titleColorDispatchTable) return;
    m_titleColorDispatchTable->removeObjectForKey(intptr_t(state));
    auto* colour = new CCColor3bObject(color);
    colour->autorelease();
    m_titleColorDispatchTable->setObject(colour, intptr_t(state));
    layoutIfCurrent(state);
}

CCNode* CCControlButton::getTitleLabelForState(CCControlState state) {
    return static_cast<CCNode*>(entryForState(m_titleLabelDispatchTable, state));
}

void CCControlButton::setTitleLabelForState(CCNode* label, CCControlState state) {
    if (!m_titleLabelDispatchTable) return;
    removeStateNode(m_titleLabelDispatchTable, state);
    if (label) {
        m_titleLabelDispatchTable->setObject(label, intptr_t(state));
        // Added hidden and at z-order 1, while background sprites are added without one;
        // needsLayout shows only the current state's label.
        label->setVisible(false);
        label->setAnchorPoint(CCPoint(0.5f, 0.5f));
        addChild(label, 1);
    }
    layoutIfCurrent(state);
}

void CCControlButton::setTitleTTFForState(const char* fntFile, CCControlState state) {
    CCString* title = getTitleForState(state);
    // The new label takes this state's title, or Normal's, and always starts at 12 points.
    setTitleLabelForState(CCLabelTTF::create(title ? title->getCString() : "", fntFile, 12), state);
}

const char* CCControlButton::getTitleTTFForState(CCControlState state) {
    auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontName() : "";
}

void CCControlButton::setTitleTTFSizeForState(float size, CCControlState state) {
    // Only a TTF label is resized; any other label is left unchanged.
    if (auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state))) label->setFontSize(size);
}

float CCControlButton::getTitleTTFSizeForState(CCControlState state) {
    auto* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
    return label ? label->getFontSize() : 0;
}

void CCControlButton::setTitleBMFontForState(const char* fntFile, CCControlState state) {
    CCString* title = getTitleForState(state);
    setTitleLabelForState(CCLabelBMFont::create(title ? title->getCString() : "", fntFile), state);
}

const char* CCControlButton::getTitleBMFontForState(CCControlState state) {
    auto* label = dynamic_cast<CCLabelBMFont*>(getTitleLabelForState(state));
    return label ? label->getFntFile() : "";
}

CCScale9Sprite* CCControlButton::getBackgroundSpriteForState(CCControlState state) {
    return static_cast<CCScale9Sprite*>(entryForState(m_backgroundSpriteDispatchTable, state));
}

void CCControlButton::setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state) {
    if (!m_backgroundSpriteDispatchTable) return;
    removeStateNode(m_backgroundSpriteDispatchTable, state);
    if (sprite) {
        m_backgroundSpriteDispatchTable->setObject(sprite, intptr_t(state));
        sprite->setVisible(false);
        sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
        addChild(sprite);
        // The sprite first gets a size one point larger so that the real preferred size that
        // follows differs from its current value.
        if (m_preferredSize.width != 0 || m_preferredSize.height != 0) {
            sprite->setPreferredSize(CCSize(m_preferredSize.width + 1, m_preferredSize.height + 1));
            sprite->setPreferredSize(m_preferredSize);
        }
    }
    layoutIfCurrent(state);
}

void CCControlButton::setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state) {
    // The frame is wrapped in a new scale-9 sprite and stored like any other background.
    setBackgroundSpriteForState(CCScale9Sprite::createWithSpriteFrame(spriteFrame), state);
}

// ---- layout -------------------------------------------------------------------------------------

void CCControlButton::needsLayout() {
    if (!m_parentInited) return;
    // The current nodes are hidden before they are replaced, so the previous state's label and
    // sprite stay hidden after the switch.
    if (m_titleLabel) m_titleLabel->setVisible(false);
    if (m_backgroundSprite) m_backgroundSprite->setVisible(false);

    setLabelAnchorPoint(m_labelAnchorPoint);

    // The title is retained in m_currentTitle, and the one held before is released.
    ccReplaceRetained(m_currentTitle, getTitleForState(m_eState));
    m_currentTitleColor = getTitleColorForState(m_eState);

    setTitleLabel(getTitleLabelForState(m_eState));
    if (auto* text = dynamic_cast<CCLabelProtocol*>(m_titleLabel); text && m_currentTitle) {
        text->setString(m_currentTitle->getCString());
    }
    if (auto* colour = dynamic_cast<CCRGBAProtocol*>(m_titleLabel)) colour->setColor(m_currentTitleColor);

    const CCSize size = getContentSize();
    // This first centring uses the old content size and serves only to place the label and
    // background on the same point before their bounds are measured.
    const CCPoint centre(size.width / 2, size.height / 2);
    if (m_titleLabel) m_titleLabel->setPosition(centre);

    setBackgroundSprite(getBackgroundSpriteForState(m_eState));
    if (m_backgroundSprite) m_backgroundSprite->setPosition(centre);

    const CCSize labelSize = m_titleLabel ? m_titleLabel->boundingBox().size : CCSizeZero;
    if (m_backgroundSprite) {
        if (m_doesAdjustBackgroundImage) {
            // For example, a 100 by 20 label with margins 24 and 12 gives a background of 148 by
            // 44.
            m_backgroundSprite->setContentSize(
                CCSize(labelSize.width + 2 * m_horizontalMargin, labelSize.height + 2 * m_verticalMargin));
        } else {
            CCSize preferred = m_backgroundSprite->getPreferredSize();
            // A non-positive preferred dimension takes the label's; a preferred 0 by 40 with a 100
            // by 20 label becomes 100 by 40.
            if (preferred.width <= 0) preferred.width = labelSize.width;
            if (preferred.height <= 0) preferred.height = labelSize.height;
            m_backgroundSprite->setContentSize(preferred);
        }
    }

    // Both nodes share a centre, so the union is as wide and tall as the larger of the two: 148 by
    // 44 in the example above.
    const CCRect bounds =
        CCControlUtils::CCRectUnion(boundsOrZero(m_titleLabel), boundsOrZero(m_backgroundSprite));
    setContentSize(bounds.size);

    // The nodes are centred again in the new size, at 74, 22 in the example, and are shown only
    // after they are sized and placed.
    const CCPoint newCentre(bounds.size.width / 2, bounds.size.height / 2);
    if (m_titleLabel) {
        m_titleLabel->setPosition(newCentre);
        m_titleLabel->setVisible(true);
    }
    if (m_backgroundSprite) {
        m_backgroundSprite->setPosition(newCentre);
        m_backgroundSprite->setVisible(true);
    }
}

}  // namespace tarra::extension
