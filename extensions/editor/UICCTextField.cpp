/*
 * Adds a maximum length, a password mask and four event flags on top of the engine's text field.
 * The field is its own delegate, set again each time it enters the scene. insertText trims each
 * offer to the room left before passing it to the base class. The delegate callbacks then raise
 * the flags, and the insert callback refuses text once the field is full. Every insertion or
 * deletion redraws the mask when password mode is on.
 */
#include "editor/UICCTextField.h"

#include <cstring>

namespace tarra::extension {

namespace {

// Byte length of the first maxChars whole UTF-8 characters of text[0, len).
int utf8PrefixBytes(const char* text, int len, int maxChars) {
    int bytes = 0;
    int chars = 0;
    while (bytes < len && chars < maxChars) {
        ++bytes;
        // Skips continuation bytes (10xxxxxx) so a character is never split: for "héllo" with
        // maxChars 2 this returns 3, one byte for 'h' and two for 'é'.
        while (bytes < len && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
            ++bytes;
        }
        ++chars;
    }
    return bytes;
}

}  // namespace

UICCTextField* UICCTextField::create(const char* placeholder, const char* fontName, float fontSize) {
    auto* field = new UICCTextField();
    // The field starts from an empty string. On failure the object is freed and null returned, so
    // callers must check.
    if (!field->initWithString("", fontName, fontSize)) {
        delete field;
        return nullptr;
    }
    field->autorelease();
    if (placeholder != nullptr) {
        field->setPlaceHolder(placeholder);
    }
    return field;
}

void UICCTextField::onEnter() {
    CCTextFieldTTF::onEnter();
    // Set on every enter so that the callbacks below always reach this object.
    setDelegate(this);
}

bool UICCTextField::onTextFieldAttachWithIME(CCTextFieldTTF*) {
    m_bAttachWithIME = true;
    // Returning false lets the attach go ahead; only the flag is recorded.
    return false;
}

bool UICCTextField::onTextFieldDetachWithIME(CCTextFieldTTF*) {
    m_bDetachWithIME = true;
    return false;
}

bool UICCTextField::onTextFieldInsertText(CCTextFieldTTF*, const char* text, int nLen) {
    if (nLen == 1 && std::strcmp(text, "\n") == 0) {
        // Enter is neither refused nor reported as an insertion.
        return false;
    }
    m_bInsertText = true;
    // Refuses once the count reaches the maximum: with a maximum of 5 and 5 characters typed, this
    // returns true.
    return m_bMaxLengthEnabled && CCTextFieldTTF::getCharCount() >= m_nMaxLength;
}

bool UICCTextField::onTextFieldDeleteBackward(CCTextFieldTTF*, const char*, int) {
    m_bDeleteBackward = true;
    return false;
}

void UICCTextField::insertText(const char* text, int len) {
    if (text == nullptr || len <= 0) {
        return;
    }
    int length = len;
    const bool newline = len == 1 && text[0] == '\n';
    if (!newline && m_bMaxLengthEnabled) {
        // Only whole characters that fit in the room left are offered; a full field still sees
        // the offer so that the delegate refuses it and the insertion is reported.
        const int room = m_nMaxLength - CCTextFieldTTF::getCharCount();
        if (room > 0) {
            // With a maximum of 4, 2 characters typed and "abcd" offered, room is 2 and only "ab"
            // goes through.
            length = utf8PrefixBytes(text, len, room);
        }
    }
    // A terminated copy of just the kept bytes, since the cut may fall inside the caller's string.
    std::string copy(text, static_cast<size_t>(length));
    CCTextFieldTTF::insertText(copy.c_str(), length);
    refreshMask();
}

void UICCTextField::deleteBackward() {
    CCTextFieldTTF::deleteBackward();
    refreshMask();
}

void UICCTextField::setPasswordEnabled(bool enable) {
    m_bPasswordEnabled = enable;
    refreshMask();
}

void UICCTextField::setPasswordStyleText(const char* styleText) {
    // Only one printable ASCII byte (33 to 126, so no space) is accepted; anything else keeps the
    // current style.
    if (styleText == nullptr || std::strlen(styleText) != 1) {
        return;
    }
    const unsigned char c = static_cast<unsigned char>(styleText[0]);
    if (c < 33 || c > 126) {
        return;
    }
    m_strPasswordStyleText = styleText;
}

void UICCTextField::setPasswordText(const char* text) {
    m_mask.clear();
    const size_t bytes = std::strlen(text);
    // One mask character per byte, so a two-byte 'é' shows as "**".
    for (size_t i = 0; i < bytes; ++i) {
        m_mask += m_strPasswordStyleText;
    }
    // Only the label's displayed string changes, not the text field's own text.
    CCLabelTTF::setString(m_mask.c_str());
}

void UICCTextField::refreshMask() {
    if (m_bPasswordEnabled && CCTextFieldTTF::getCharCount() > 0) {
        setPasswordText(getString());
    }
}

}  // namespace tarra::extension
