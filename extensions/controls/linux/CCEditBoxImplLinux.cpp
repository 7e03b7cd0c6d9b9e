/*
 * Shows an edit box's text or placeholder in one CCLabelTTF drawn in the box's own space, and
 * takes typed text through the IME dispatcher. openKeyboard sets m_bWantsKeyboard before
 * attaching, because canAttachWithIME answers with that flag. While m_bEditing is true, insertText
 * and deleteBackward edit m_strText and report to the delegate and the script handler. A typed
 * line break or closeKeyboard detaches, and didDetachWithIME reports end then return. The field
 * frame is kept in GL-view points from the box's world rectangle, separately from the label's
 * design-point coordinates.
 */
#include "controls/linux/CCEditBoxImplLinux.h"

#include "base/CCAffineTransform.h"
#include "base/ccMacros.h"
#include "controls/CCEditBox.h"
#include "director/CCDirector.h"
#include "director/CCScriptSupport.h"
#include "labels/CCLabelTTF.h"
#include "math/GL/matrix.h"
#include "platform/CCCommon.h"
#include "platform/linux/CCEGLView.h"

namespace tarra::extension {

namespace {
constexpr float kTextInset = 5;
constexpr const char* kDefaultFont = "Arial";

// Bytes of the UTF-8 sequence led by c, or 0 for a byte that cannot lead one.
int sequenceLength(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 0;
}

// UTF-16 units of len bytes of UTF-8, or -1 when they are not well-formed UTF-8.
long utf16Units(const char* text, size_t len) {
    long units = 0;
    size_t i = 0;
    while (i < len) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int n = sequenceLength(lead);
        if (n == 0 || i + size_t(n) > len) return -1;
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. Example: E2 82 AC gives 2, then 0x82, then 0x20AC, which counts as one unit.
        unsigned int cp = n == 1 ? lead : lead & (0xFFu >> (n + 1));
        for (int k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) return -1;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return -1;
        }
        // Code points from U+10000 up take a surrogate pair, so they count as two units.
        units += cp >= 0x10000 ? 2 : 1;
        i += size_t(n);
    }
    return units;
}
}  // namespace

// The Linux build's factory for the platform-independent edit box.
CCEditBoxImpl* CCEditBoxImpl::create(CCEditBox* editBox) { return new CCEditBoxImplLinux(editBox); }

CCEditBoxImplLinux::CCEditBoxImplLinux(CCEditBox* editBox) : CCEditBoxImpl(editBox) {}

CCEditBoxImplLinux::~CCEditBoxImplLinux() {
    // The box is going away: let go of the keyboard without reporting to it.
    m_pDelegate = nullptr;
    // With the box cleared, sendScriptEvent returns at its first check.
    m_pEditBox = nullptr;
    m_bWantsKeyboard = false;
    if (m_bEditing) detachWithIME();
    CC_SAFE_RELEASE(m_pLabel);
}

bool CCEditBoxImplLinux::initWithSize(const CCSize& size) {
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    const float scaleX = view ? view->getScaleX() : 1.0f;
    const float scaleY = view ? view->getScaleY() : 1.0f;
    // The frame is in screen points. Example: a design height of 30 at scaleY 2 gives a 60-point
    // frame, a field font of 40 and a label font of 20.
    m_tFieldFrame = CCRect(0, 0, size.width * scaleX, size.height * scaleY);
    m_fFieldFontSize = m_tFieldFrame.size.height * 2 / 3;
    // The label works in design points, so its font follows the box's height.
    m_pLabel = CCLabelTTF::create("", kDefaultFont, size.height * 2 / 3);
    if (!m_pLabel) return false;
    m_pLabel->retain();
    m_pLabel->setAnchorPoint(CCPoint(0, 1));
    refreshLabel();
    return true;
}

void CCEditBoxImplLinux::setFont(const char* fontName, int fontSize) {
    if (!m_pLabel) return;
    // An empty or null name, or a size of zero or less, keeps the current value.
    if (fontName && *fontName) m_pLabel->setFontName(fontName);
    if (fontSize > 0) m_pLabel->setFontSize(float(fontSize));
}

void CCEditBoxImplLinux::setFontColor(const ccColor3B& color) {
    m_colText = color;
    refreshLabel();
}

// One label shows both texts, so the placeholder uses the text's font.
void CCEditBoxImplLinux::setPlaceholderFont(const char*, int) {}

void CCEditBoxImplLinux::setPlaceholderFontColor(const ccColor3B& color) {
    m_colPlaceHolder = color;
    refreshLabel();
}

void CCEditBoxImplLinux::setText(const char* text) {
    m_strText = text ? text : "";
    refreshLabel();
}

void CCEditBoxImplLinux::setPlaceHolder(const char* text) {
    m_strPlaceHolder = text ? text : "";
    refreshLabel();
}

void CCEditBoxImplLinux::refreshLabel() {
    if (!m_pLabel) return;
    const bool empty = m_strText.empty();
    // While the text is empty the label shows the placeholder in the placeholder colour.
    m_pLabel->setString(empty ? m_strPlaceHolder.c_str() : m_strText.c_str());
    m_pLabel->setColor(empty ? m_colPlaceHolder : m_colText);
}

void CCEditBoxImplLinux::openKeyboard() {
    m_bWantsKeyboard = true;
    // The flag must be set first, because canAttachWithIME returns it.
    if (!m_bEditing) attachWithIME();
}

void CCEditBoxImplLinux::closeKeyboard() {
    if (m_bEditing) detachWithIME();
    m_bWantsKeyboard = false;
}

void CCEditBoxImplLinux::didAttachWithIME() {
    m_bEditing = true;
    if (m_pDelegate) m_pDelegate->editBoxEditingDidBegin(m_pEditBox);
    sendScriptEvent("began");
}

void CCEditBoxImplLinux::didDetachWithIME() {
    m_bEditing = false;
    m_bWantsKeyboard = false;
    if (m_pDelegate) {
        m_pDelegate->editBoxEditingDidEnd(m_pEditBox);
        // End is always reported before return, to both the delegate and the script handler.
        m_pDelegate->editBoxReturn(m_pEditBox);
    }
    sendScriptEvent("ended");
    sendScriptEvent("return");
}

void CCEditBoxImplLinux::insertText(const char* text, int len) {
    if (!m_bEditing || !text || len <= 0) return;
    size_t length = size_t(len);
    // A new line is the return key: what comes before it is typed, then editing ends.
    bool returnPressed = false;
    // Anything after the first line break is dropped. Example: "ab\ncd" appends "ab" and then ends
    // editing.
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            length = i;
            returnPressed = true;
            break;
        }
    }
    if (length > 0) {
        // A malformed chunk is rejected whole, but a line break in it still ends editing.
        const long added = utf16Units(text, length);
        if (added < 0) {
            CCLog("CCEditBox: ignoring typed text that is not valid UTF-8");
        } else {
            const long current = utf16Units(m_strText.data(), m_strText.size());
            // A negative maximum means no limit. Text that would go over the limit is refused
            // entirely, not cut. Example: with a limit of 5 and 4 units present, typing "ab" makes
            // 6 and nothing is added.
            if (m_nMaxTextLength < 0 || current + added <= m_nMaxTextLength) {
                m_strText.append(text, length);
                refreshLabel();
                textChanged();
            }
        }
    }
    if (returnPressed) detachWithIME();
}

void CCEditBoxImplLinux::deleteBackward() {
    if (!m_bEditing || m_strText.empty()) return;
    size_t cut = m_strText.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(m_strText[cut]) & 0xC0) == 0x80) --cut;
    m_strText.erase(cut);
    refreshLabel();
    textChanged();
}

void CCEditBoxImplLinux::textChanged() {
    if (m_pDelegate) m_pDelegate->editBoxTextChanged(m_pEditBox, m_strText);
    sendScriptEvent("changed");
}

void CCEditBoxImplLinux::sendScriptEvent(const char* name) {
    // A handler id of zero means no script is listening.
    if (!m_pEditBox || m_pEditBox->getScriptEditBoxHandler() == 0) return;
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->executeEvent(m_pEditBox->getScriptEditBoxHandler(), name, m_pEditBox);
    }
}

void CCEditBoxImplLinux::setPosition(const CCPoint& pos) {
    m_tPosition = pos;
    adjustTextFieldPosition();
}

void CCEditBoxImplLinux::setAnchorPoint(const CCPoint& anchorPoint) {
    m_tAnchorPoint = anchorPoint;
    // The frame is recomputed from the box's world transform; the stored point and anchor take no
    // part in the calculation.
    setPosition(m_tPosition);
}

void CCEditBoxImplLinux::onEnter() { adjustTextFieldPosition(); }

void CCEditBoxImplLinux::adjustTextFieldPosition() {
    if (!m_pEditBox) return;
    const CCSize& size = m_pEditBox->getContentSize();
    const CCRect rect =
        CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), m_pEditBox->nodeToWorldTransform());
    CCEGLView* view = CCDirector::sharedDirector()->getOpenGLView();
    const float scaleX = view ? view->getScaleX() : 1.0f;
    const float scaleY = view ? view->getScaleY() : 1.0f;
    const CCPoint viewport = view ? view->getViewPortRect().origin : CCPoint(0, 0);
    // The field's top-left corner sits on the box's top-left corner.
    m_tFieldFrame.origin = CCPoint(rect.getMinX() * scaleX + viewport.x,
                                   rect.getMaxY() * scaleY + viewport.y - m_tFieldFrame.size.height);
}

void CCEditBoxImplLinux::visit() {
    if (!m_bVisible || !m_pLabel || !m_pEditBox) return;
    // Drawn in the box's own space, over its background, inset like a native field.
    const CCSize& size = m_pEditBox->getContentSize();
    // The label's anchor is (0, 1) from initWithSize, so this puts its top-left corner inset from
    // the box's top-left corner.
    m_pLabel->setPosition(CCPoint(kTextInset, size.height - kTextInset));
    // The push and pop keep the box's transform from reaching nodes drawn later.
    kmGLPushMatrix();
    m_pEditBox->transform();
    m_pLabel->visit();
    kmGLPopMatrix();
}

}  // namespace tarra::extension
