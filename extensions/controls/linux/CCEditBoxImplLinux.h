// The edit box's text field on Linux: a CCLabelTTF drawn over the box, inset 5 points like a
// native field, that takes keyboard text from the IME dispatcher while it is attached. Typing
// "\n" ends editing as the return key does. The maximum length counts UTF-16 units.
#pragma once

#include <string>

#include "controls/CCEditBoxImpl.h"
#include "director/CCIMEDelegate.h"

namespace tarra {
class CCLabelTTF;
}

namespace tarra::extension {

class CCEditBoxImplLinux : public CCEditBoxImpl, public CCIMEDelegate {
public:
    explicit CCEditBoxImplLinux(CCEditBox* editBox);
    ~CCEditBoxImplLinux() override;

    bool initWithSize(const CCSize& size) override;
    void setFont(const char* fontName, int fontSize) override;
    void setFontColor(const ccColor3B& color) override;
    void setPlaceholderFont(const char* fontName, int fontSize) override;
    void setPlaceholderFontColor(const ccColor3B& color) override;
    void setInputMode(int) override {}
    void setInputFlag(int) override {}
    void setMaxLength(int maxLength) override { m_nMaxTextLength = maxLength; }
    int getMaxLength() override { return m_nMaxTextLength; }
    void setReturnType(int) override {}
    bool isEditing() override { return m_bEditing; }
    void setText(const char* text) override;
    const char* getText() override { return m_strText.c_str(); }
    void setPlaceHolder(const char* text) override;
    // A desktop keyboard covers nothing, so the view is never moved.
    void doAnimationWhenKeyboardMove(float, float) override {}
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const CCPoint& pos) override;
    void setVisible(bool visible) override { m_bVisible = visible; }
    void setContentSize(const CCSize& size) override { m_tContentSize = size; }
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    void visit() override;
    void onEnter() override;

    // The field's rectangle in the GL view's coordinates (origin bottom-left, screen points).
    const CCRect& getFieldFrame() const { return m_tFieldFrame; }
    float getFieldFontSize() const { return m_fFieldFontSize; }
    // The label showing the text, or the placeholder while the text is empty.
    CCLabelTTF* getLabel() { return m_pLabel; }

    // IME: the field attaches only while the box asked for the keyboard.
    bool canAttachWithIME() override { return m_bWantsKeyboard; }
    void didAttachWithIME() override;
    bool canDetachWithIME() override { return true; }
    void didDetachWithIME() override;
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    const char* getContentText() override { return m_strText.c_str(); }

private:
    void adjustTextFieldPosition();
    void refreshLabel();
    void sendScriptEvent(const char* name);
    void textChanged();

    CCSize m_tContentSize;
    CCPoint m_tPosition;
    CCPoint m_tAnchorPoint{0.5f, 0.5f};
    int m_nMaxTextLength = -1;
    bool m_bEditing = false;
    bool m_bWantsKeyboard = false;
    bool m_bVisible = true;
    std::string m_strText;
    std::string m_strPlaceHolder;
    ccColor3B m_colText{255, 255, 255};
    ccColor3B m_colPlaceHolder{166, 166, 166};
    CCLabelTTF* m_pLabel = nullptr;
    CCRect m_tFieldFrame;
    float m_fFieldFontSize = 0;
};

}  // namespace tarra::extension
