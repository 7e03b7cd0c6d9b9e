/*
 * Keeps the typed UTF-8 text apart from what the label shows. The dispatcher's insertText and
 * deleteBackward edit the text, setString stores it and recounts characters, and showText hands
 * the label the text, its bullets or the placeholder. Each step first asks the delegate, and an
 * answer of true stops it. Attaching or detaching also opens or closes the keyboard of the
 * director's view when there is one.
 */
#include "text_input_node/CCTextFieldTTF.h"

#include "director/CCDirector.h"
#include "platform/linux/CCEGLView.h"
#include "scene/ccCreate.h"

namespace tarra {

namespace {

// U+2022 BULLET in UTF-8.
constexpr char kBullet[] = "\xE2\x80\xA2";

// Tests for a byte of the form 10xxxxxx: in "é", encoded C3 A9, A9 is a continuation byte and C3
// is not.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The bytes up to the terminating zero that begin a UTF-8 character.
int ccUTF8CountLeadBytes(const std::string& text) {
    // "aé" is three bytes with two lead bytes, so the count is 2.
    int count = 0;
    for (char c : text) count += isContinuationByte(c) ? 0 : 1;
    return count;
}

void setIMEKeyboardState(bool open) {
    if (CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView()) view->setIMEKeyboardState(open);
}

template <typename Init>
CCTextFieldTTF* createField(const char* placeholder, Init init) {
    // The placeholder is set after initialisation so that it is not taken as typed text. Because
    // the input is still empty, setPlaceHolder also puts it on the label.
    CCTextFieldTTF* field = ccAutoreleaseIfInitialised(new CCTextFieldTTF(), init);
    if (field && placeholder) field->setPlaceHolder(placeholder);
    return field;
}

}  // namespace

CCTextFieldTTF* CCTextFieldTTF::createWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                      CCTextAlignment alignment, const char* fontName,
                                                      float fontSize) {
    return createField(placeholder, [&](CCTextFieldTTF* field) {
        return field->initWithPlaceHolder("", dimensions, alignment, fontName, fontSize);
    });
}

CCTextFieldTTF* CCTextFieldTTF::createWithPlaceHolder(const char* placeholder, const char* fontName,
                                                      float fontSize) {
    return createField(placeholder, [&](CCTextFieldTTF* field) {
        return field->CCLabelTTF::initWithString("", fontName, fontSize);
    });
}

bool CCTextFieldTTF::initWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                         CCTextAlignment alignment, const char* fontName, float fontSize) {
    // A null placeholder keeps whatever placeholder the field already holds.
    if (placeholder) m_pPlaceHolder = placeholder;
    return CCLabelTTF::initWithString(m_pPlaceHolder.c_str(), fontName, fontSize, dimensions, alignment,
                                      kCCVerticalTextAlignmentTop);
}

bool CCTextFieldTTF::initWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize) {
    if (placeholder) m_pPlaceHolder = placeholder;
    return CCLabelTTF::initWithString(m_pPlaceHolder.c_str(), fontName, fontSize);
}

// ---- the text-input dispatcher ------------------------------------------------------------------

bool CCTextFieldTTF::attachWithIME() {
    const bool attached = CCIMEDelegate::attachWithIME();
    // The keyboard opens only when the dispatcher accepted the attach.
    if (attached) setIMEKeyboardState(true);
    return attached;
}

bool CCTextFieldTTF::detachWithIME() {
    const bool detached = CCIMEDelegate::detachWithIME();
    if (detached) setIMEKeyboardState(false);
    return detached;
}

bool CCTextFieldTTF::canAttachWithIME() {
    // With no delegate the attach is allowed, and a delegate answering true blocks it.
    return !m_pDelegate || !m_pDelegate->onTextFieldAttachWithIME(this);
}

bool CCTextFieldTTF::canDetachWithIME() {
    return !m_pDelegate || !m_pDelegate->onTextFieldDetachWithIME(this);
}

void CCTextFieldTTF::insertText(const char* text, int len) {
    if (!text || len < 0) return;
    std::string typed(text, static_cast<size_t>(len));
    // Everything from the first line feed on is cut: "ab\ncd" inserts "ab", then handles the line
    // feed, and "cd" is dropped.
    const size_t lineFeed = typed.find('\n');
    if (lineFeed != std::string::npos) typed.resize(lineFeed);

    if (!typed.empty()) {
        if (m_pDelegate &&
            m_pDelegate->onTextFieldInsertText(this, typed.c_str(), static_cast<int>(typed.size()))) {
            return;  // a line feed after the vetoed text goes with it
        }
        // The new bytes go after the old text, and setString takes the joined whole.
        typed.insert(0, m_pInputText);
        setString(typed.c_str());
    }
    if (lineFeed == std::string::npos) return;

    // A line feed ends input unless the delegate takes it.
    if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, "\n", 1)) return;
    // This is reached for a line feed the delegate did not take, even when no text came before it.
    detachWithIME();
}

void CCTextFieldTTF::deleteBackward() {
    const size_t length = m_pInputText.size();
    if (length == 0) return;

    // Walks back over continuation bytes, never past the first byte. For "aé" (61 C3 A9), last
    // grows from 1 to 2 and stops at C3, so both bytes of é are offered to the delegate and then
    // removed.
    size_t last = 1;  // bytes of the last character
    while (last < length && isContinuationByte(m_pInputText[length - last])) ++last;

    if (m_pDelegate && m_pDelegate->onTextFieldDeleteBackward(this, m_pInputText.c_str() + length - last,
                                                              static_cast<int>(last))) {
        return;
    }
    m_pInputText.resize(length - last);
    m_nCharCount = ccUTF8CountLeadBytes(m_pInputText);
    showText();
}

// ---- text ---------------------------------------------------------------------------------------

void CCTextFieldTTF::setString(const char* text) {
    // Copied before the old text goes: text may point into it.
    std::string typed = text ? text : "";
    // After the swap, typed holds the old text, which is freed when typed goes out of scope.
    m_pInputText.swap(typed);
    m_nCharCount = ccUTF8CountLeadBytes(m_pInputText);
    showText();
}

void CCTextFieldTTF::showText() {
    if (m_pInputText.empty()) {
        CCLabelTTF::setString(m_pPlaceHolder.c_str());
    } else if (m_bSecureTextEntry) {
        m_shownText.clear();
        // Adds one three-byte bullet per byte of text, so "aé" shows as three bullets held in 9
        // bytes.
        for (size_t i = 0; i < m_pInputText.size(); ++i) m_shownText += kBullet;
        CCLabelTTF::setString(m_shownText.c_str());
    } else {
        CCLabelTTF::setString(m_pInputText.c_str());
    }
}

void CCTextFieldTTF::setPlaceHolder(const char* text) {
    m_pPlaceHolder = text ? text : "";
    // While text is typed the label keeps showing it, and the new placeholder appears once the
    // text is emptied.
    if (m_pInputText.empty()) CCLabelTTF::setString(m_pPlaceHolder.c_str());
}

void CCTextFieldTTF::setSecureTextEntry(bool value) {
    // Returns early so an unchanged setting does not reset the label's string.
    if (value == m_bSecureTextEntry) return;
    m_bSecureTextEntry = value;
    showText();
}

// ---- drawing ------------------------------------------------------------------------------------

void CCTextFieldTTF::draw() {
    if (m_pDelegate && m_pDelegate->onDraw(this)) return;
    if (!m_pInputText.empty()) {
        CCLabelTTF::draw();
        return;
    }
    // The placeholder is drawn in its own colour.
    const ccColor3B color = getColor();
    // The label's own colour is put back after drawing, so getColor still reports it afterwards.
    setColor(m_ColorSpaceHolder);
    CCLabelTTF::draw();
    setColor(color);
}

}  // namespace tarra
