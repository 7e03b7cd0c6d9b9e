// What a text field asks before it attaches, detaches, inserts, deletes or draws. Each answer of
// true vetoes the step; the defaults allow everything.
#pragma once

namespace tarra {

class CCTextFieldTTF;

class CCTextFieldDelegate {
public:
    virtual ~CCTextFieldDelegate() = default;

    virtual bool onTextFieldAttachWithIME(CCTextFieldTTF* sender) { return false; }
    virtual bool onTextFieldDetachWithIME(CCTextFieldTTF* sender) { return false; }
    // text holds nLen bytes and is not zero-terminated at nLen.
    virtual bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int nLen) { return false; }
    // The bytes of the last character, about to be deleted.
    virtual bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* delText, int nLen) {
        return false;
    }
    // True when the delegate has drawn the field itself.
    virtual bool onDraw(CCTextFieldTTF* sender) { return false; }
};

}  // namespace tarra
