/*
 * Wraps a UICCTextField as a widget. The renderer's input callbacks only set flags for attach,
 * detach, insert and delete. update, scheduled in init, checks these flags each frame in that
 * order, calls the listener for that kind and then the general listener, and clears the flag.
 * Setters that change the text or font call fitRendererToSize, which passes the renderer, the
 * ignore-size setting and the current size to uilabel::fit and stores the result in m_size.
 */
#include "editor/UITextField.h"

#include "editor/UICCTextField.h"
#include "editor/UILabelFitting.h"
#include "scene/ccCreate.h"

namespace tarra::extension {

UITextField::UITextField() = default;
UITextField::~UITextField() = default;

UITextField* UITextField::create() { return ccCreateInitialised<UITextField>(); }

bool UITextField::init() {
    if (!UIWidget::init()) {
        return false;
    }
    // Without the per-frame update, no renderer flag would ever become an event.
    setUpdateEnabled(true);
    return true;
}

void UITextField::initRenderer() {
    UIWidget::initRenderer();
    // Default placeholder, font name and size, kept until the setters change them.
    m_pTextFieldRenderer = UICCTextField::create("input words here", "Thonburi", 20.0f);
    getContainerNode()->addChild(m_pTextFieldRenderer);
}

void UITextField::setText(const char* text) {
    // A null text is ignored and the current text stays.
    if (text == nullptr) {
        return;
    }
    // The copy keeps the characters valid even when text points into the renderer's own string, as
    // with setText(getStringValue()).
    std::string copy(text);
    m_pTextFieldRenderer->setString(copy.c_str());
    fitRendererToSize();
    // Password text is set only for a non-empty string while password mode is on.
    if (m_pTextFieldRenderer->isPasswordEnabled() && !copy.empty()) {
        m_pTextFieldRenderer->setPasswordText(copy.c_str());
    }
}

const char* UITextField::getStringValue() { return m_pTextFieldRenderer->getString(); }

void UITextField::setPlaceHolder(const char* value) {
    m_pTextFieldRenderer->setPlaceHolder(value);
    fitRendererToSize();
}

void UITextField::setFontSize(int size) {
    m_pTextFieldRenderer->setFontSize(static_cast<float>(size));
    fitRendererToSize();
}

void UITextField::setFontName(const char* name) {
    m_pTextFieldRenderer->setFontName(name);
    fitRendererToSize();
}

void UITextField::setTouchSize(const CCSize& size) {
    // Switches to a custom touch area of the given size.
    m_bUseTouchArea = true;
    m_fTouchWidth = size.width;
    m_fTouchHeight = size.height;
}

void UITextField::setMaxLengthEnabled(bool enable) { m_pTextFieldRenderer->setMaxLengthEnabled(enable); }
bool UITextField::isMaxLengthEnabled() { return m_pTextFieldRenderer->isMaxLengthEnabled(); }
void UITextField::setMaxLength(int length) { m_pTextFieldRenderer->setMaxLength(length); }
int UITextField::getMaxLength() { return m_pTextFieldRenderer->getMaxLength(); }
void UITextField::setPasswordEnabled(bool enable) { m_pTextFieldRenderer->setPasswordEnabled(enable); }
bool UITextField::isPasswordEnabled() { return m_pTextFieldRenderer->isPasswordEnabled(); }

void UITextField::setPasswordStyleText(const char* styleText) {
    m_pTextFieldRenderer->setPasswordStyleText(styleText);
    // A null style is kept as an empty string, so cloning always has a valid value to pass on.
    m_passwordStyleText = styleText != nullptr ? styleText : "";
}

void UITextField::attachWithIME() { m_pTextFieldRenderer->attachWithIME(); }

// Losing selection detaches the input method.
void UITextField::onDeselected() { m_pTextFieldRenderer->detachWithIME(); }

bool UITextField::onTouchBegan(const CCPoint& touchPoint) {
    bool result = UIWidget::onTouchBegan(touchPoint);
    // Every touch that begins on the field attaches the input method, after the base has handled
    // focus and its touch event.
    m_pTextFieldRenderer->attachWithIME();
    return result;
}

void UITextField::addEventListener(CCObject* target, SEL_TextFieldEvent selector) {
    m_pEventListener = target;
    m_pfnEventSelector = selector;
}

void UITextField::addAttachWithIMEEvent(CCObject* target, SEL_TextFieldSingleEvent selector) {
    // Each kind holds one listener; a new call replaces it.
    m_attach = {target, selector};
}

void UITextField::addDetachWithIMEEvent(CCObject* target, SEL_TextFieldSingleEvent selector) {
    m_detach = {target, selector};
}

void UITextField::addInsertTextEvent(CCObject* target, SEL_TextFieldSingleEvent selector) {
    m_insert = {target, selector};
}

void UITextField::addDeleteBackwardEvent(CCObject* target, SEL_TextFieldSingleEvent selector) {
    m_delete = {target, selector};
}

// The kind's own listener runs first, then the general one with the event type; each runs only
// when both its target and selector are set.
void UITextField::fireEvent(const SingleListener& single, TextFieldEventType type) {
    if (single.target != nullptr && single.selector != nullptr) {
        (single.target->*single.selector)(this);
    }
    if (m_pEventListener != nullptr && m_pfnEventSelector != nullptr) {
        (m_pEventListener->*m_pfnEventSelector)(this, type);
    }
}

void UITextField::update(float) {
    // Each flag is cleared after firing, so one raised flag gives one event.
    if (m_pTextFieldRenderer->getAttachWithIME()) {
        fireEvent(m_attach, TEXTFIELD_EVENT_ATTACH_WITH_IME);
        m_pTextFieldRenderer->setAttachWithIME(false);
    }
    if (m_pTextFieldRenderer->getDetachWithIME()) {
        fireEvent(m_detach, TEXTFIELD_EVENT_DETACH_WITH_IME);
        m_pTextFieldRenderer->setDetachWithIME(false);
    }
    if (m_pTextFieldRenderer->getInsertText()) {
        fireEvent(m_insert, TEXTFIELD_EVENT_INSERT_TEXT);
        m_pTextFieldRenderer->setInsertText(false);
        // Inserted text may change the renderer's size, so it is refitted.
        fitRendererToSize();
    }
    if (m_pTextFieldRenderer->getDeleteBackward()) {
        fireEvent(m_delete, TEXTFIELD_EVENT_DELETE_BACKWARD);
        m_pTextFieldRenderer->setDeleteBackward(false);
    }
}

void UITextField::setAnchorPoint(const CCPoint& pt) {
    // The text renderer gets the same anchor, colour and opacity as the base render node.
    UIWidget::setAnchorPoint(pt);
    m_pTextFieldRenderer->setAnchorPoint(pt);
}

void UITextField::setColor(const ccColor3B& color) {
    UIWidget::setColor(color);
    m_pTextFieldRenderer->setColor(color);
}

void UITextField::setOpacity(GLubyte opacity) {
    UIWidget::setOpacity(opacity);
    m_pTextFieldRenderer->setOpacity(opacity);
}

void UITextField::onSizeChanged() { fitRendererToSize(); }

void UITextField::fitRendererToSize() { m_size = uilabel::fit(m_pTextFieldRenderer, isIgnoreSize(), m_size); }

CCNode* UITextField::getRenderer() { return m_pTextFieldRenderer; }

CCSize UITextField::getContentSize() { return m_pTextFieldRenderer->getContentSize(); }

const char* UITextField::getDescription() const { return "TextField"; }

UIWidget* UITextField::newCloneInstance() { return UITextField::create(); }

void UITextField::copyKindProperties(UIWidget* model) {
    auto* source = dynamic_cast<UITextField*>(model);
    if (source == nullptr) {
        return;
    }
    // Properties go through the setters, so each one refits the renderer; the font size is
    // truncated to int by setFontSize's signature.
    UICCTextField* from = source->m_pTextFieldRenderer;
    setText(from->getString());
    setPlaceHolder(from->getPlaceHolder());
    setFontSize(static_cast<int>(from->getFontSize()));
    setFontName(from->getFontName());
    setMaxLengthEnabled(from->isMaxLengthEnabled());
    setMaxLength(from->getMaxLength());
    setPasswordEnabled(from->isPasswordEnabled());
    setPasswordStyleText(source->m_passwordStyleText.c_str());
    // Pending input flags are copied too, so events still waiting on the model fire from the
    // clone's next update. Listeners are not copied.
    m_pTextFieldRenderer->setAttachWithIME(from->getAttachWithIME());
    m_pTextFieldRenderer->setDetachWithIME(from->getDetachWithIME());
    m_pTextFieldRenderer->setInsertText(from->getInsertText());
    m_pTextFieldRenderer->setDeleteBackward(from->getDeleteBackward());
}

}  // namespace tarra::extension
