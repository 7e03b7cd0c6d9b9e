/*
 * Lays out text in a bitmap font as one sprite per character under a sprite batch node, taking
 * glyph rectangles, offsets, advances and kerning from the loaded font configuration. setString
 * stores the text as set, in UTF-8 and in 16-bit units. updateLabel then copies it into the
 * display string, hides every glyph sprite and runs createFontChars, which reuses or creates the
 * sprite tagged with each index and positions it. wrapLines rewrites the display string with line
 * feeds measured from those sprites and lays it out again, and alignLines then shifts each line
 * sideways. Sprites are hidden rather than removed, so visibility is what marks the live ones, and
 * colour and opacity are kept per label and pushed down to the children.
 */
#include "labels/CCLabelBMFont.h"

#include <cstring>
#include <set>

#include "base/CCArray.h"
#include "labels/CCBMFontConfiguration.h"
#include "platform/CCCommon.h"
#include "platform/ccUTF8.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "scene/CCColorCascade.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"
#include "sprites/ccContentScale.h"

namespace tarra {

namespace {

constexpr unsigned short kLineFeed = 10;
constexpr unsigned short kBlank = 32;
// The character before the first glyph of a text, for kerning.
constexpr unsigned short kNoPreviousCharacter = 0xFFFF;

// UTF-8 into 16-bit units, one per character, reusing the vector's storage. Plain ASCII (the
// usual HUD text) is copied byte by byte without a temporary buffer.
void assignUTF16(std::vector<unsigned short>* out, const char* text) {
    out->clear();
    // One scan for any byte at or above 0x80 decides between copying bytes and full UTF-8
    // decoding.
    bool ascii = true;
    for (const char* p = text; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        for (const char* p = text; *p; ++p) out->push_back(static_cast<unsigned char>(*p));
        return;
    }
    int length = 0;
    // ccUTF8ToUTF16 returns a new[] buffer of length units, which is freed once copied.
    unsigned short* units = ccUTF8ToUTF16(text, -1, &length);
    out->assign(units, units + length);
    delete[] units;
}

// Removes the run of white space at the end.
void trimTrailingSpaces(std::vector<unsigned short>* str) {
    while (!str->empty() && ccIsUnicodeSpace(str->back())) str->pop_back();
}

// Only the space character counts as blank here, unlike trimTrailingSpaces, which uses
// ccIsUnicodeSpace.
bool holdsOtherThanBlank(const std::vector<unsigned short>& str) {
    for (unsigned short unit : str) {
        if (unit != kBlank) return true;
    }
    return false;
}

// Multiplies two 0–255 values as fractions: 200 under a parent of 128 gives 200*128/255 = 100.39,
// truncated to 100.
GLubyte scaledByte(GLubyte value, GLubyte parent) { return static_cast<GLubyte>(value * parent / 255.0); }

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

CCLabelBMFont* CCLabelBMFont::create() { return ccCreateInitialised<CCLabelBMFont>(); }

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile) {
    // A width of -1 turns wrapping off, because updateLabel wraps only for a positive width.
    return create(str, fntFile, -1.0f, kCCTextAlignmentLeft, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width) {
    return create(str, fntFile, width, kCCTextAlignmentLeft, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width,
                                     CCTextAlignment alignment) {
    return create(str, fntFile, width, alignment, CCPointZero);
}

CCLabelBMFont* CCLabelBMFont::create(const char* str, const char* fntFile, float width,
                                     CCTextAlignment alignment, const CCPoint& imageOffset) {
    return ccAutoreleaseIfInitialised(new CCLabelBMFont(), [&](CCLabelBMFont* label) {
        return label->initWithString(str, fntFile, width, alignment, imageOffset);
    });
}

void CCLabelBMFont::purgeCachedData() { FNTConfigRemoveCache(); }

// Balances the retain taken when the configuration was adopted.
CCLabelBMFont::~CCLabelBMFont() { CC_SAFE_RELEASE(m_pConfiguration); }

bool CCLabelBMFont::init() {
    return initWithString(nullptr, nullptr, -1.0f, kCCTextAlignmentLeft, CCPointZero);
}

bool CCLabelBMFont::initWithString(const char* str, const char* fntFile, float width,
                                   CCTextAlignment alignment, const CCPoint& imageOffset) {
    CCTexture2D* texture = nullptr;
    // An empty or null font name gives a label with an empty placeholder texture and no
    // configuration, so createFontChars draws nothing until setFntFile succeeds.
    if (fntFile && *fntFile) {
        CCBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
        if (!configuration) {
            CCLog("%s: the font did not load; labels using it are not made", fntFile);
            return false;
        }
        texture = CCTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName());
        if (!texture) {
            CCLog("%s: cannot load the page image \"%s\"; labels using the font are not made", fntFile,
                  configuration->getAtlasName());
            return false;
        }
        // Retaining before releasing keeps the configuration alive when the same object is set
        // again.
        configuration->retain();
        CC_SAFE_RELEASE(m_pConfiguration);
        m_pConfiguration = configuration;
        m_sFntFile = fntFile;
    } else {
        texture = new CCTexture2D();
        texture->autorelease();
    }
    if (!str) str = "";
    // Batch capacity starts at the text's byte count, which is never less than its count of 16-bit
    // units.
    if (!CCSpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(std::strlen(str)))) {
        return false;
    }

    m_fWidth = width;
    m_pAlignment = alignment;
    m_cDisplayedOpacity = m_cRealOpacity = 255;
    m_tDisplayedColor = m_tRealColor = ccWHITE;
    m_bCascadeOpacityEnabled = true;
    m_bCascadeColorEnabled = true;
    m_contentSize = CCSizeZero;
    // Opacity modifies RGB exactly when the page texture has premultiplied alpha.
    m_bIsOpacityModifyRGB = m_pobTextureAtlas->getTexture()->hasPremultipliedAlpha();
    // setAnchorPoint relays the label out when the point changes. The set text is still empty at
    // this point, so that pass shows nothing, and the real layout comes from setString below.
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_tImageOffset = imageOffset;

    setString(str, true);
    return true;
}

// ---- text ---------------------------------------------------------------------------------------

void CCLabelBMFont::setString(const char* newString) { setString(newString, true); }

void CCLabelBMFont::setCString(const char* label) { setString(label); }

void CCLabelBMFont::setString(const char* newString, bool needUpdateLabel) {
    if (!newString) newString = "";
    if (needUpdateLabel) {
        // With needUpdateLabel, the text becomes the text as set and gets a full layout. Without
        // it, only the display string changes, getString still returns the earlier text, and
        // neither wrapping nor alignment runs.
        m_sInitialStringUTF8 = newString;
        assignUTF16(&m_sInitialString, newString);
        updateLabel();
    } else {
        assignUTF16(&m_sString, newString);
        hideGlyphs();
        createFontChars();
    }
}

void CCLabelBMFont::setString(const unsigned short* newString, bool needUpdateLabel) {
    std::vector<unsigned short>& target = needUpdateLabel ? m_sInitialString : m_sString;
    target.clear();
    // A null pointer gives an empty text, and copying stops at the first zero unit.
    for (const unsigned short* p = newString; p && *p; ++p) target.push_back(*p);
    if (needUpdateLabel) {
        // The layout of the text as set comes from updateLabel.
        updateLabel();
    } else {
        hideGlyphs();
        createFontChars();
    }
}

void CCLabelBMFont::hideGlyphs() {
    CCObject* child = nullptr;
    // Hidden sprites stay children so they can be reused by tag, and glyphAt treats them as
    // absent.
    CCARRAY_FOREACH(m_children, child) { static_cast<CCNode*>(child)->setVisible(false); }
}

void CCLabelBMFont::updateLabel() {
    // Every relayout starts from the text as set, so line feeds inserted by an earlier wrap never
    // pile up.
    m_sString = m_sInitialString;
    hideGlyphs();
    createFontChars();
    // The order matters: wrapping measures the sprites that createFontChars just placed, and
    // alignment needs the content width from the final layout.
    if (m_fWidth > 0) wrapLines();
    if (m_pAlignment != kCCTextAlignmentLeft) alignLines();
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment) {
    m_pAlignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width) {
    m_fWidth = width;
    updateLabel();
}

void CCLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace) {
    m_bLineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

// Glyph edges in wrapLines are multiplied by getScaleX, so any scale change relays the label out.
void CCLabelBMFont::setScale(float scale) {
    CCSpriteBatchNode::setScale(scale);
    updateLabel();
}

void CCLabelBMFont::setScaleX(float scaleX) {
    CCSpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void CCLabelBMFont::setScaleY(float scaleY) {
    CCSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void CCLabelBMFont::setAnchorPoint(const CCPoint& point) {
    // An unchanged anchor skips the relayout.
    if (point.equals(m_anchorPoint)) return;
    CCSpriteBatchNode::setAnchorPoint(point);
    updateLabel();
}

void CCLabelBMFont::setFntFile(const char* fntFile) {
    // A null name, or the name of the current font, returns at once.
    if (!fntFile || m_sFntFile == fntFile) return;
    CCBMFontConfiguration* configuration = FNTConfigLoadFile(fntFile);
    if (!configuration) {
        CCLog("%s: the font did not load; the label keeps its font", fntFile);
        return;
    }
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName());
    if (!texture) {
        CCLog("%s: cannot load the page image \"%s\"; the label keeps its font", fntFile,
              configuration->getAtlasName());
        return;
    }
    m_sFntFile = fntFile;
    configuration->retain();
    CC_SAFE_RELEASE(m_pConfiguration);
    m_pConfiguration = configuration;
    setTexture(texture);
    // Rebuilds the glyphs of the display string as it stands with the new font's rectangles,
    // without rewrapping or realigning.
    createFontChars();
}

// ---- layout -------------------------------------------------------------------------------------

int CCLabelBMFont::kerningAmountForFirst(unsigned short first, unsigned short second) {
    // Without a configuration or a kerning table, every pair moves by 0.
    if (!m_pConfiguration || !m_pConfiguration->hasKerning()) return 0;
    return m_pConfiguration->kerningAmountForKey(ccBMFontKerningKey(first, second));
}

void CCLabelBMFont::createFontChars() {
    const unsigned int n = static_cast<unsigned int>(m_sString.size());
    // Nothing is laid out for an empty display string or a label without a font; existing sprites
    // stay as hideGlyphs left them.
    if (n == 0 || !m_pConfiguration) return;

    const float scale = ccContentScaleFactor();
    const std::set<unsigned int>* characterSet = m_pConfiguration->getCharacterSet();
    const int lineHeight = m_pConfiguration->m_nCommonHeight;

    unsigned int lines = 1;
    // A line feed as the final unit does not add a line: "ab\ncd" counts 2 lines, and "ab\n"
    // counts 1.
    for (unsigned int i = 0; i + 1 < n; ++i) {
        if (m_sString[i] == kLineFeed) ++lines;
    }
    const int totalHeight = lineHeight * static_cast<int>(lines);
    int nextFontPositionX = 0;
    // The pen starts on the top line, in pixels: with lineHeight 32 and 2 lines, the first line
    // starts at y 32 and the second at 0.
    int nextFontPositionY = lineHeight * static_cast<int>(lines - 1);
    // Gives the first glyph of the text a pair key with no real predecessor for the kerning
    // lookup.
    unsigned short previous = kNoPreviousCharacter;
    int longestLine = 0;
    _BMFontDef lastDef;

    for (unsigned int i = 0; i < n; ++i) {
        const unsigned short c = m_sString[i];
        if (c == kLineFeed) {
            nextFontPositionX = 0;
            nextFontPositionY -= lineHeight;
            continue;
        }
        const _BMFontDef* def =
            characterSet && characterSet->count(c) ? m_pConfiguration->fontDefForCharacter(c) : nullptr;
        // A character missing from the font is skipped without moving the pen, and its index gets
        // no visible sprite.
        if (!def) continue;

        const int kerning = kerningAmountForFirst(previous, c);
        lastDef = *def;
        CCRect rect = ccRectPixelsToPoints(def->rect);
        rect.origin.x += m_tImageOffset.x;
        rect.origin.y += m_tImageOffset.y;

        const int tag = static_cast<int>(i);
        // Tag and z-order equal the character's index, so the sprite made at the same index for an
        // earlier text is reused.
        auto* glyph = static_cast<CCSprite*>(getChildByTag(tag));
        if (glyph) {
            glyph->setVisible(true);
        } else {
            glyph = new CCSprite();
            glyph->initWithTexture(m_pobTextureAtlas->getTexture(), rect);
            addChild(glyph, tag, tag);
            // release balances new; from here on the sprite lives as a child of the label.
            glyph->release();
            glyph->setOpacityModifyRGB(m_bIsOpacityModifyRGB);
            // A new sprite takes the label's current colour and opacity, because colour and
            // opacity updates only reach sprites that already exist.
            glyph->updateDisplayedColor(m_tDisplayedColor);
            glyph->updateDisplayedOpacity(m_cDisplayedOpacity);
        }
        glyph->setTextureRect(rect, false, rect.size);

        // The font's yOffset counts down from the top of the line, so lineHeight minus yOffset
        // puts the glyph's top above the pen's line base.
        const int yOffset = lineHeight - def->yOffset;
        // Centre in pixels: pen 10, xOffset 1, width 20 and kerning -2 give x = 19. The rect is in
        // points, so its height is scaled back to pixels before halving.
        const CCPoint centre(
            (static_cast<float>(nextFontPositionX) + def->xOffset) + def->rect.size.width * 0.5f + kerning,
            (static_cast<float>(nextFontPositionY) + yOffset) - rect.size.height * 0.5f * scale);
        glyph->setPosition(ccPointPixelsToPoints(centre));

        // The pen moves by xAdvance plus kerning, and longestLine keeps the widest pen position
        // across all lines.
        nextFontPositionX += def->xAdvance + kerning;
        previous = c;
        if (longestLine < nextFontPositionX) longestLine = nextFontPositionX;
    }

    // A last glyph drawn wider than its advance widens the label.
    float width = static_cast<float>(longestLine);
    // An advance of 18 with a 20-pixel rect adds 2 pixels. Sizes stay in pixels until the
    // conversion to points.
    if (lastDef.xAdvance < lastDef.rect.size.width) width += lastDef.rect.size.width - lastDef.xAdvance;
    setContentSize(ccSizePixelsToPoints(CCSize(width, static_cast<float>(totalHeight))));
}

CCSprite* CCLabelBMFont::glyphAt(unsigned int index) {
    auto* glyph = static_cast<CCSprite*>(getChildByTag(static_cast<int>(index)));
    return glyph && glyph->isVisible() ? glyph : nullptr;
}

float CCLabelBMFont::glyphLeftEdge(CCSprite* glyph) {
    const float k = getScaleX();
    // Positions are multiplied by scaleX so the edges compare with the wrap width after scaling;
    // with anchor 0.5, the edge is the centre minus half the width.
    return glyph->getPosition().x * k - glyph->getContentSize().width * k * glyph->getAnchorPoint().x;
}

float CCLabelBMFont::glyphRightEdge(CCSprite* glyph) {
    const float k = getScaleX();
    return glyph->getPosition().x * k + glyph->getContentSize().width * k * glyph->getAnchorPoint().x;
}

// Breaks the laid-out text into lines no wider than the width: at white space, or before the
// first glyph that crosses it when breaking inside words is allowed. Walks the text by index, so
// characters without a glyph (no width) and glyphs wider than the width cannot stall it.
void CCLabelBMFont::wrapLines() {
    const unsigned int n = static_cast<unsigned int>(m_sString.size());
    std::vector<unsigned short>& result = m_wrapResult;
    std::vector<unsigned short>& word = m_wrapWord;
    result.clear();
    word.clear();
    bool wordStarted = false;
    bool lineStarted = false;
    // These hold the left edges of the first glyph of the current word and of the current line,
    // and the flags tell whether each has been set.
    float wordStart = -1.0f;
    float lineStart = -1.0f;

    for (unsigned int i = 0; i < n; ++i) {
        const unsigned short c = m_sString[i];
        // A line feed ends both the word and the line, and white space before it is dropped.
        if (c == kLineFeed) {
            trimTrailingSpaces(&word);
            word.push_back(kLineFeed);
            result.insert(result.end(), word.begin(), word.end());
            word.clear();
            wordStarted = lineStarted = false;
            continue;
        }
        CCSprite* glyph = glyphAt(i);
        // A character without a visible glyph joins the word without being measured.
        if (!glyph) {
            word.push_back(c);
            continue;
        }
        if (!wordStarted) {
            wordStart = glyphLeftEdge(glyph);
            wordStarted = true;
        }
        if (!lineStarted) {
            // A line begins at the left edge of the word being built, so after a whole-word break
            // the next line is measured from that word's start.
            lineStart = wordStart;
            lineStarted = true;
        }
        // White space ends the word and always stays on the current line, even past the width.
        if (ccIsUnicodeSpace(c)) {
            word.push_back(c);
            result.insert(result.end(), word.begin(), word.end());
            word.clear();
            wordStarted = false;
            continue;
        }
        // With width 100 and 10-point glyphs, the "d" of "hello world" ends at 110, and whole-word
        // mode moves "world" down to give "hello\nworld".
        if (glyphRightEdge(glyph) - lineStart > m_fWidth) {
            if (!m_bLineBreakWithoutSpaces) {
                // The word opens the next line as a whole; a word wider than the width stays whole.
                word.push_back(c);
                // A result holding only blanks is emptied, so blanks before an overflowing word
                // leave no empty line behind.
                if (holdsOtherThanBlank(result)) {
                    trimTrailingSpaces(&result);
                } else {
                    result.clear();
                }
                if (!result.empty()) result.push_back(kLineFeed);
                // The next glyph restarts the line from wordStart, the left edge of the word that
                // moved down.
                lineStarted = false;
                continue;
            }
            trimTrailingSpaces(&word);
            // A break is inserted only when some text comes before it, so an overflowing first
            // glyph does not open with an empty line.
            if (!word.empty() || !result.empty()) {
                word.push_back(kLineFeed);
                result.insert(result.end(), word.begin(), word.end());
                word.clear();
            }
            // This glyph opens the new line, even when it alone is wider than the width.
            wordStart = lineStart = glyphLeftEdge(glyph);
            wordStarted = lineStarted = true;
        }
        word.push_back(c);
    }
    result.insert(result.end(), word.begin(), word.end());

    // After the swap, the old display string sits in m_wrapResult for reuse, and createFontChars
    // places the sprites again by their new indices.
    m_sString.swap(result);
    hideGlyphs();
    createFontChars();
}

// Moves each line right within the content width (the longest line), by half the free space
// (centre) or all of it (right).
void CCLabelBMFont::alignLines() {
    const unsigned int n = static_cast<unsigned int>(m_sString.size());
    const float contentWidth = m_contentSize.width;
    unsigned int lineBegin = 0;
    // p == n closes the last line, which has no line feed.
    for (unsigned int p = 0; p <= n; ++p) {
        if (p < n && m_sString[p] != kLineFeed) continue;
        const unsigned int lineEnd = p;
        // The last glyph of the line gives its width; a line with no glyph stays where it is.
        CCSprite* last = nullptr;
        // Scans back from the end of the line to its last visible glyph.
        for (unsigned int q = lineEnd; q > lineBegin && !last; --q) last = glyphAt(q - 1);
        if (last) {
            // The line width is the right edge of that glyph; both it and the content width are in
            // points, before the node's scale.
            const float lineWidth = last->getPosition().x + last->getContentSize().width / 2.0f;
            // Every alignment other than centre is handled as right: with content width 200 and
            // line width 150, centre shifts by 25 and right by 50.
            const float shift = m_pAlignment == kCCTextAlignmentCenter
                                    ? contentWidth / 2.0f - lineWidth / 2.0f
                                    : contentWidth - lineWidth;
            if (shift != 0.0f) {
                for (unsigned int q = lineBegin; q < lineEnd; ++q) {
                    if (CCSprite* glyph = glyphAt(q))
                        glyph->setPosition(glyph->getPosition() + CCPoint(shift, 0));
                }
            }
        }
        lineBegin = p + 1;
    }
}

// ---- colour and opacity -------------------------------------------------------------------------

void CCLabelBMFont::setOpacityModifyRGB(bool isOpacityModifyRGB) {
    m_bIsOpacityModifyRGB = isOpacityModifyRGB;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_children, child) {
        // Only children that implement CCRGBAProtocol receive the flag.
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacityModifyRGB(isOpacityModifyRGB);
    }
}

void CCLabelBMFont::setOpacity(GLubyte opacity) {
    m_cDisplayedOpacity = m_cRealOpacity = opacity;
    // With cascading on, the displayed value is recomputed against the opacity that CCColorCascade
    // reports as inherited; with it off, the displayed value stays equal to the real one.
    if (m_bCascadeOpacityEnabled) updateDisplayedOpacity(CCColorCascade::inheritedOpacity(this));
}

void CCLabelBMFont::updateDisplayedOpacity(GLubyte parentOpacity) {
    // The real opacity is scaled by the parent's value, then passed on so every glyph draws at the
    // label's displayed opacity.
    m_cDisplayedOpacity = scaledByte(m_cRealOpacity, parentOpacity);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_children, child) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child))
            rgba->updateDisplayedOpacity(m_cDisplayedOpacity);
    }
}

void CCLabelBMFont::setColor(const ccColor3B& color) {
    m_tDisplayedColor = m_tRealColor = color;
    // With cascading on, the colour is mixed with the inherited colour; otherwise the displayed
    // colour equals the real colour.
    if (m_bCascadeColorEnabled) updateDisplayedColor(CCColorCascade::inheritedColor(this));
}

void CCLabelBMFont::updateDisplayedColor(const ccColor3B& parentColor) {
    // Each channel is scaled on its own: a real red of 255 under a parent red of 128 gives 128.
    m_tDisplayedColor.r = scaledByte(m_tRealColor.r, parentColor.r);
    m_tDisplayedColor.g = scaledByte(m_tRealColor.g, parentColor.g);
    m_tDisplayedColor.b = scaledByte(m_tRealColor.b, parentColor.b);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(m_children, child) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->updateDisplayedColor(m_tDisplayedColor);
    }
}

}  // namespace tarra
