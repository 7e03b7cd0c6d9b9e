/*
 * Keeps each text, font, colour and limit setting on the box and forwards it to the platform
 * implementation created during initialisation; setters called before then only store. Position,
 * size, anchor and visibility changes, as well as visit and onEnter, go to the button first and
 * then to the implementation. A tap reported as TouchUpInside opens the keyboard, and onExit
 * closes it. When the keyboard appears over the field, the field is shifted up by the overlap; on
 * hide it is shifted back by the same stored amount.
 */
#include "controls/CCEditBox.h"

#include "base/CCAffineTransform.h"
#include "director/CCScriptSupport.h"

namespace tarra::extension {

CCEditBox::CCEditBox() = default;

CCEditBox::~CCEditBox() {
    // The box owns the implementation and deletes it directly. The script handler is removed
    // afterwards so the engine forgets it.
    delete m_pEditBoxImpl;
    m_pEditBoxImpl = nullptr;
    unregisterScriptEditBoxHandler();
}

CCEditBox* CCEditBox::create(const CCSize& size, CCScale9Sprite* normalSprite, CCScale9Sprite* pressedSprite,
                             CCScale9Sprite* disabledSprite) {
    auto* box = new CCEditBox();
    // A failed init deletes the box instead of autoreleasing it, and the caller gets null. The
    // optional pressed and disabled backgrounds are applied only after a successful init.
    if (!box->initWithSizeAndBackgroundSprite(size, normalSprite)) {
        delete box;
        return nullptr;
    }
    if (pressedSprite) box->setBackgroundSpriteForState(pressedSprite, CCControlStateHighlighted);
    if (disabledSprite) box->setBackgroundSpriteForState(disabledSprite, CCControlStateDisabled);
    box->autorelease();
    return box;
}

bool CCEditBox::initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* normalSprite) {
    if (!CCControlButton::initWithBackgroundSprite(normalSprite)) return false;
    // The implementation is created before setPreferredSize and setPosition, so the overrides of
    // those calls reach it as well.
    m_pEditBoxImpl = CCEditBoxImpl::create(this);
    m_pEditBoxImpl->initWithSize(size);
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    setPosition(CCPoint(0, 0));
    // The keyboard opens when a touch ends inside the box, not on touch down.
    addTargetWithActionForControlEvent(this, cccontrol_selector(CCEditBox::touchDownAction),
                                       CCControlEventTouchUpInside);
    return true;
}

void CCEditBox::touchDownAction(CCObject*, CCControlEvent) {
    if (m_pEditBoxImpl) m_pEditBoxImpl->openKeyboard();
}

void CCEditBox::setDelegate(CCEditBoxDelegate* delegate) {
    m_pDelegate = delegate;
    // The implementation gets the same delegate, so its editing events reach it.
    if (m_pEditBoxImpl) m_pEditBoxImpl->setDelegate(delegate);
}

void CCEditBox::registerScriptEditBoxHandler(int handler) {
    // The previous handler is released from the script engine before the new one is stored; 0
    // means none.
    unregisterScriptEditBoxHandler();
    m_nScriptEditBoxHandler = handler;
}

void CCEditBox::unregisterScriptEditBoxHandler() {
    if (m_nScriptEditBoxHandler == 0) return;
    // When no script engine is present, the id is still cleared.
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(m_nScriptEditBoxHandler);
    }
    m_nScriptEditBoxHandler = 0;
}

void CCEditBox::setText(const char* text) {
    // A null text is ignored. Otherwise the copy is kept and sent on.
    if (!text) return;
    m_strText = text;
    if (m_pEditBoxImpl) m_pEditBoxImpl->setText(text);
}

const char* CCEditBox::getText() {
    // Reads the platform field rather than m_strText, and gives an empty string when there is no
    // implementation or no text.
    if (!m_pEditBoxImpl) return "";
    const char* text = m_pEditBoxImpl->getText();
    return text ? text : "";
}

void CCEditBox::setFont(const char* fontName, int fontSize) {
    if (!fontName) return;
    m_strFontName = fontName;
    m_nFontSize = fontSize;
    if (m_pEditBoxImpl) m_pEditBoxImpl->setFont(fontName, fontSize);
}

void CCEditBox::setFontName(const char* fontName) {
    if (!fontName) return;
    m_strFontName = fontName;
    // A font needs both a name and a size. A size of -1 means unset, so the name is only stored.
    // Example: setFontName("A") alone sends nothing; a later setFontSize(12) sends ("A", 12).
    if (m_pEditBoxImpl && m_nFontSize != -1) m_pEditBoxImpl->setFont(fontName, m_nFontSize);
}

void CCEditBox::setFontSize(int fontSize) {
    m_nFontSize = fontSize;
    // Likewise, a size is sent only once a name has been stored.
    if (m_pEditBoxImpl && !m_strFontName.empty()) m_pEditBoxImpl->setFont(m_strFontName.c_str(), fontSize);
}

void CCEditBox::setFontColor(const ccColor3B& color) {
    m_colText = color;
    if (m_pEditBoxImpl) m_pEditBoxImpl->setFontColor(color);
}

void CCEditBox::setPlaceholderFont(const char* fontName, int fontSize) {
    if (!fontName) return;
    m_strPlaceholderFontName = fontName;
    m_nPlaceholderFontSize = fontSize;
    if (m_pEditBoxImpl) m_pEditBoxImpl->setPlaceholderFont(fontName, fontSize);
}

void CCEditBox::setPlaceholderFontName(const char* fontName) {
    if (!fontName) return;
    m_strPlaceholderFontName = fontName;
    // The placeholder font follows the same name-plus-size rule as the text font.
    if (m_pEditBoxImpl && m_nPlaceholderFontSize != -1) {
        m_pEditBoxImpl->setPlaceholderFont(fontName, m_nPlaceholderFontSize);
    }
}

void CCEditBox::setPlaceholderFontSize(int fontSize) {
    m_nPlaceholderFontSize = fontSize;
    if (m_pEditBoxImpl && !m_strPlaceholderFontName.empty()) {
        m_pEditBoxImpl->setPlaceholderFont(m_strPlaceholderFontName.c_str(), fontSize);
    }
}

void CCEditBox::setPlaceholderFontColor(const ccColor3B& color) {
    m_colPlaceHolder = color;
    if (m_pEditBoxImpl) m_pEditBoxImpl->setPlaceholderFontColor(color);
}

void CCEditBox::setPlaceHolder(const char* text) {
    if (!text) return;
    m_strPlaceHolder = text;
    if (m_pEditBoxImpl) m_pEditBoxImpl->setPlaceHolder(text);
}

void CCEditBox::setInputMode(int inputMode) {
    m_eEditBoxInputMode = inputMode;
    if (m_pEditBoxImpl) m_pEditBoxImpl->setInputMode(inputMode);
}

void CCEditBox::setMaxLength(int maxLength) {
    m_nMaxLength = maxLength;
    if (m_pEditBoxImpl) m_pEditBoxImpl->setMaxLength(maxLength);
}

void CCEditBox::setInputFlag(int inputFlag) {
    m_eEditBoxInputFlag = inputFlag;
    if (m_pEditBoxImpl) m_pEditBoxImpl->setInputFlag(inputFlag);
}

void CCEditBox::setReturnType(int returnType) {
    if (m_pEditBoxImpl) m_pEditBoxImpl->setReturnType(returnType);
}

void CCEditBox::setPosition(const CCPoint& pos) {
    // Each node override updates the button first, then mirrors the value onto the platform field.
    CCControlButton::setPosition(pos);
    if (m_pEditBoxImpl) m_pEditBoxImpl->setPosition(pos);
}

void CCEditBox::setVisible(bool visible) {
    CCControlButton::setVisible(visible);
    if (m_pEditBoxImpl) m_pEditBoxImpl->setVisible(visible);
}

void CCEditBox::setContentSize(const CCSize& size) {
    CCControlButton::setContentSize(size);
    if (m_pEditBoxImpl) m_pEditBoxImpl->setContentSize(size);
}

void CCEditBox::setAnchorPoint(const CCPoint& anchorPoint) {
    CCControlButton::setAnchorPoint(anchorPoint);
    if (m_pEditBoxImpl) m_pEditBoxImpl->setAnchorPoint(anchorPoint);
}

void CCEditBox::visit() {
    CCControlButton::visit();
    if (m_pEditBoxImpl) m_pEditBoxImpl->visit();
}

void CCEditBox::onEnter() {
    CCControlButton::onEnter();
    if (m_pEditBoxImpl) m_pEditBoxImpl->onEnter();
}

void CCEditBox::onExit() {
    CCControlButton::onExit();
    // Leaving the scene closes any open keyboard.
    if (m_pEditBoxImpl) m_pEditBoxImpl->closeKeyboard();
}

void CCEditBox::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    const CCSize& size = getContentSize();
    // The box is converted to world coordinates and its bottom is lowered by 4 as a margin.
    // Example: a world bottom of 100 becomes 96; with a keyboard top of 250, the field moves up by
    // 154.
    CCRect rect = CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), nodeToWorldTransform());
    rect.origin.y -= 4;
    // With no overlap, the stored height keeps its previous value, which the next hide then
    // reverses.
    if (!rect.intersectsRect(info.end)) return;
    m_fAdjustHeight = info.end.getMaxY() - rect.getMinY();
    if (m_pEditBoxImpl) m_pEditBoxImpl->doAnimationWhenKeyboardMove(info.duration, m_fAdjustHeight);
}

void CCEditBox::keyboardDidShow(CCIMEKeyboardNotificationInfo&) {}

void CCEditBox::keyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    // Moves the field back by the height stored at show time.
    if (m_pEditBoxImpl) m_pEditBoxImpl->doAnimationWhenKeyboardMove(info.duration, -m_fAdjustHeight);
}

void CCEditBox::keyboardDidHide(CCIMEKeyboardNotificationInfo&) {}

}  // namespace tarra::extension
