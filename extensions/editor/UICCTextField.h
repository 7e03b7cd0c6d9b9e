// The editable label of a text field: its own text-field delegate, adding a maximum length, a
// password mask and four flags raised inside the text-input callbacks for the widget to poll.
#pragma once

#include <string>

#include "text_input_node/CCTextFieldTTF.h"

namespace tarra::extension {

class UICCTextField : public CCTextFieldTTF, public CCTextFieldDelegate {
public:
    static UICCTextField* create(const char* placeholder, const char* fontName, float fontSize);

    void onEnter() override;

    void setMaxLengthEnabled(bool enable) { m_bMaxLengthEnabled = enable; }
    bool isMaxLengthEnabled() const { return m_bMaxLengthEnabled; }
    // Negative maxima are taken as 0.
    void setMaxLength(int length) { m_nMaxLength = length < 0 ? 0 : length; }
    int getMaxLength() const { return m_nMaxLength; }
    int getCharCount() override { return CCTextFieldTTF::getCharCount(); }
    void setPasswordEnabled(bool enable);
    bool isPasswordEnabled() const { return m_bPasswordEnabled; }
    void setPasswordStyleText(const char* styleText);
    const char* getPasswordStyleText() const { return m_strPasswordStyleText.c_str(); }
    void setPasswordText(const char* text);
    void openIME() { attachWithIME(); }
    void closeIME() { detachWithIME(); }

    void setAttachWithIME(bool attach) { m_bAttachWithIME = attach; }
    bool getAttachWithIME() const { return m_bAttachWithIME; }
    void setDetachWithIME(bool detach) { m_bDetachWithIME = detach; }
    bool getDetachWithIME() const { return m_bDetachWithIME; }
    void setInsertText(bool insert) { m_bInsertText = insert; }
    bool getInsertText() const { return m_bInsertText; }
    void setDeleteBackward(bool deleteBackward) { m_bDeleteBackward = deleteBackward; }
    bool getDeleteBackward() const { return m_bDeleteBackward; }

    bool onTextFieldAttachWithIME(CCTextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(CCTextFieldTTF* sender) override;
    bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int nLen) override;
    bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* delText, int nLen) override;

    void insertText(const char* text, int len) override;
    void deleteBackward() override;

private:
    // Shows the mask of the typed text when password mode is on and something is typed.
    void refreshMask();

    bool m_bMaxLengthEnabled = false;
    int m_nMaxLength = 0;
    bool m_bPasswordEnabled = false;
    std::string m_strPasswordStyleText = "*";
    bool m_bAttachWithIME = false;
    bool m_bDetachWithIME = false;
    bool m_bInsertText = false;
    bool m_bDeleteBackward = false;
    std::string m_mask;
};

}  // namespace tarra::extension
