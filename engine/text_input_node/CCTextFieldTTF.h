// An editable one-line text: a TrueType label that takes typed text from the text-input dispatcher
// while attached to it. It shows a placeholder in its own colour while nothing is typed, can hide
// the text behind bullets, ends input at a line feed, and lets a delegate veto each step. UTF-8
// throughout.
#pragma once

#include <string>

#include "director/CCIMEDelegate.h"
#include "labels/CCLabelTTF.h"
#include "text_input_node/CCTextFieldDelegate.h"

namespace tarra {

class CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate {
public:
    static CCTextFieldTTF* createWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                 CCTextAlignment alignment, const char* fontName,
                                                 float fontSize);
    static CCTextFieldTTF* createWithPlaceHolder(const char* placeholder, const char* fontName,
                                                 float fontSize);

    CCTextFieldTTF() = default;
    ~CCTextFieldTTF() override = default;

    // A non-empty placeholder given here also becomes the typed text (the label's initialiser sets
    // it through setString); the creators pass an empty one and set the placeholder afterwards.
    bool initWithPlaceHolder(const char* placeholder, const CCSize& dimensions, CCTextAlignment alignment,
                             const char* fontName, float fontSize);
    bool initWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    // Attaches to (detaches from) the text-input dispatcher and opens (closes) the view's keyboard.
    bool attachWithIME() override;
    bool detachWithIME() override;

    virtual CCTextFieldDelegate* getDelegate() { return m_pDelegate; }
    virtual void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }
    // UTF-8 characters in the typed text.
    virtual int getCharCount() { return m_nCharCount; }
    virtual const ccColor3B& getPlaceHolderColor() { return m_ColorSpaceHolder; }
    virtual void setPlaceHolderColor(const ccColor3B& color) { m_ColorSpaceHolder = color; }
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder() { return m_pPlaceHolder.c_str(); }
    // Bullets, one per byte of the typed text, instead of the text.
    virtual void setSecureTextEntry(bool value);
    virtual bool isSecureTextEntry() { return m_bSecureTextEntry; }

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    const char* getContentText() override { return m_pInputText.c_str(); }

    // The typed text; the label shows it, its bullets or the placeholder.
    void setString(const char* text) override;
    const char* getString() override { return m_pInputText.c_str(); }

    void draw() override;

private:
    // Shows the placeholder while nothing is typed, else the typed text or its bullets.
    void showText();

    CCTextFieldDelegate* m_pDelegate = nullptr;  // not retained
    int m_nCharCount = 0;
    std::string m_pInputText;
    std::string m_pPlaceHolder;
    ccColor3B m_ColorSpaceHolder = ccc3(127, 127, 127);
    bool m_bSecureTextEntry = false;
    std::string m_shownText;  // the bullets of a secure entry, kept to spare an allocation per key
};

}  // namespace tarra
