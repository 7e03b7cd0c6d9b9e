// A single-line text input: a button whose nine-slice background marks the field; a tap opens the
// platform's text field over it. Text, placeholder, fonts, colours and limits are handed to the
// platform implementation, whose editing events reach the box's delegate and script handler.
#pragma once

#include <string>

#include "controls/CCControlButton.h"
#include "controls/CCEditBoxImpl.h"
#include "director/CCIMEDelegate.h"

namespace tarra::extension {

class CCEditBox;

// Receives editing events from the platform field. Only editBoxReturn must be implemented.
class CCEditBoxDelegate {
public:
    virtual ~CCEditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(CCEditBox*) {}
    virtual void editBoxEditingDidEnd(CCEditBox*) {}
    virtual void editBoxTextChanged(CCEditBox*, const std::string&) {}
    virtual void editBoxReturn(CCEditBox* editBox) = 0;
};

class CCEditBox : public CCControlButton, public CCIMEDelegate {
public:
    // Returns an autoreleased box, or null when init fails. The pressed and disabled sprites are
    // for the highlighted and disabled states.
    static CCEditBox* create(const CCSize& size, CCScale9Sprite* normalSprite,
                             CCScale9Sprite* pressedSprite = nullptr,
                             CCScale9Sprite* disabledSprite = nullptr);

    CCEditBox();
    ~CCEditBox() override;

    // Until this runs there is no implementation, and setters only store their values.
    bool initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* normalSprite);

    // The delegate is kept as a plain pointer and also handed to the implementation.
    void setDelegate(CCEditBoxDelegate* delegate);
    CCEditBoxDelegate* getDelegate() { return m_pDelegate; }
    // Replaces any earlier handler, which is unregistered first.
    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();
    int getScriptEditBoxHandler() { return m_nScriptEditBoxHandler; }

    void setText(const char* text);
    // What the platform field holds now.
    const char* getText();
    void setFont(const char* fontName, int fontSize);
    void setFontName(const char* fontName);
    void setFontSize(int fontSize);
    void setFontColor(const ccColor3B& color);
    void setPlaceholderFont(const char* fontName, int fontSize);
    void setPlaceholderFontName(const char* fontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const ccColor3B& color);
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() { return m_strPlaceHolder.c_str(); }
    void setInputMode(int inputMode);
    void setMaxLength(int maxLength);
    int getMaxLength() { return m_nMaxLength; }
    void setInputFlag(int inputFlag);
    void setReturnType(int returnType);

    using CCControlButton::setPosition;
    void setPosition(const CCPoint& pos) override;
    void setVisible(bool visible) override;
    void setContentSize(const CCSize& size) override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    void visit() override;
    void onEnter() override;
    void onExit() override;

    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) override;

    // Registered in init for TouchUpInside; it opens the keyboard.
    void touchDownAction(CCObject* sender, CCControlEvent controlEvent);

    // Null before initialisation.
    CCEditBoxImpl* getImpl() { return m_pEditBoxImpl; }
    // The stored settings, kept whether or not they reached the implementation.
    int getInputMode() const { return m_eEditBoxInputMode; }
    int getInputFlag() const { return m_eEditBoxInputFlag; }
    int getReturnType() const { return m_eKeyboardReturnType; }
    int getFontSize() const { return m_nFontSize; }
    const ccColor3B& getFontColor() const { return m_colText; }
    const ccColor3B& getPlaceholderFontColor() const { return m_colPlaceHolder; }
    float getAdjustHeight() const { return m_fAdjustHeight; }

protected:
    // Owned by the box and deleted in its destructor.
    CCEditBoxImpl* m_pEditBoxImpl = nullptr;
    CCEditBoxDelegate* m_pDelegate = nullptr;
    int m_eEditBoxInputMode = 6;
    int m_eEditBoxInputFlag = 4;
    int m_eKeyboardReturnType = 0;
    // Holds what setText received. getText reads the platform field instead.
    std::string m_strText;
    std::string m_strPlaceHolder;
    std::string m_strFontName;
    std::string m_strPlaceholderFontName;
    // -1 marks a font size that is not set yet; a font reaches the implementation only once both
    // name and size exist.
    int m_nFontSize = -1;
    int m_nPlaceholderFontSize = -1;
    // White text and grey placeholder, kept until a setter changes them.
    ccColor3B m_colText{255, 255, 255};
    ccColor3B m_colPlaceHolder{166, 166, 166};
    int m_nMaxLength = 0;
    // The upward shift applied when the keyboard last covered the field; it is negated on hide.
    float m_fAdjustHeight = 0;
    // 0 means no script handler is registered.
    int m_nScriptEditBoxHandler = 0;
};

}  // namespace tarra::extension
