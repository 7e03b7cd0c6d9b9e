/*
 * Builds and maintains a sprite that shows text. Each create path makes a label and runs one of
 * the init methods, and every init ends in the virtual setString. Settings live in the m_ members.
 * setString and the setters compare against the stored value, store the new one, and then call
 * updateTexture, which renders the whole text into a new CCTexture2D at pixel size and makes it
 * the sprite's texture and texture rect. Setters other than setString render only when there is
 * text, so settings may be given before the text in any order. Font definitions carry the same
 * settings as one record, both in and out.
 */
#include "labels/CCLabelTTF.h"

#include "base/CCString.h"
#include "base/ccUtils.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTexture2D.h"
#include "scene/ccCreate.h"
#include "sprites/ccContentScale.h"

namespace tarra {

// ---- creation -----------------------------------------------------------------------------------

CCLabelTTF* CCLabelTTF::create() { return ccCreateInitialised<CCLabelTTF>(); }

// The short create forms default to centred text, while the short initWithString forms default to
// left alignment. A label made with create("Hi", "Arial", 20) and one made with
// initWithString("Hi", "Arial", 20) therefore differ in m_hAlignment.
CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize) {
    return create(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter,
                  kCCVerticalTextAlignmentTop);
}

// This form is the same as the full create with vertical alignment top.
CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment) {
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment,
                               CCVerticalTextAlignment vAlignment) {
    // Allocates the label and hands it to ccAutoreleaseIfInitialised together with the init step
    // to run on it, so every create overload shares one path.
    return ccAutoreleaseIfInitialised(new CCLabelTTF(), [&](CCLabelTTF* label) {
        return label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment);
    });
}

// This works like the full create but takes every setting from textDefinition through
// initWithStringAndFontDefinition.
CCLabelTTF* CCLabelTTF::createWithFontDefinition(const char* string, ccFontDefinition& textDefinition) {
    return ccAutoreleaseIfInitialised(new CCLabelTTF(), [&](CCLabelTTF* label) {
        return label->initWithStringAndFontDefinition(string, textDefinition);
    });
}

// Because m_string starts empty and "" equals it, setString returns at once here. An init() label
// therefore renders no texture until non-empty text arrives.
bool CCLabelTTF::init() { return initWithString("", "Helvetica", 12); }

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize) {
    return initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment) {
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment,
                                CCVerticalTextAlignment vAlignment) {
    // The sprite must be set up before its shader and texture are replaced below.
    if (!CCSprite::init()) return false;
    // Text is drawn as a textured, coloured quad, so the label's colour comes from the sprite
    // colour applied to the rendered text.
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // Every setting is stored before setString, because updateTexture reads all of them when it
    // renders.
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    // A null font name is kept as an empty string, so getFontName and updateTexture never take
    // c_str from null.
    m_pFontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    // Virtual, so that a text field's own setString runs.
    this->setString(string);
    return true;
}

bool CCLabelTTF::initWithStringAndFontDefinition(const char* string, ccFontDefinition& textDefinition) {
    if (!CCSprite::init()) return false;
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // Passing false skips a render here, because setString on the next line renders with the
    // settings just stored, or not at all if the text is empty.
    applyFontDefinition(textDefinition, false);
    this->setString(string);
    return true;
}

// The result is made by CCString::createWithFormat. For example, font name Arial at size 12 gives
// "<CCLabelTTF | FontName = Arial, FontSize = 12.0>".
CCString* CCLabelTTF::description() {
    return CCString::createWithFormat("<CCLabelTTF | FontName = %s, FontSize = %.1f>", m_pFontName.c_str(),
                                      static_cast<double>(m_fFontSize));
}

// ---- text and settings --------------------------------------------------------------------------

void CCLabelTTF::setString(const char* label) {
    // Null is treated as empty text, so setString(nullptr) on a label that shows "A" clears it and
    // renders an empty texture.
    if (!label) label = "";
    // Setting the same text again skips the costly re-render. This comparison is also why an
    // initial "" renders nothing.
    if (m_string == label) return;
    m_string = label;
    updateTexture();
}

// This holds back renders while there is no text yet. Settings changed in that state take effect
// at the first non-empty setString.
void CCLabelTTF::renderIfText() {
    if (!m_string.empty()) updateTexture();
}

void CCLabelTTF::setFontName(const char* fontName) {
    // Unlike the init path, a null name here is ignored and the old font stays.
    if (!fontName || m_pFontName == fontName) return;
    m_pFontName = fontName;
    renderIfText();
}

void CCLabelTTF::setFontSize(float fontSize) {
    // The comparison is exact, so any change to the float, however small, causes a render when
    // there is text.
    if (m_fFontSize == fontSize) return;
    m_fFontSize = fontSize;
    renderIfText();
}

void CCLabelTTF::setDimensions(const CCSize& dim) {
    // Both sides must match for this to count as no change, so changing only the height still
    // re-renders.
    if (dim.width == m_tDimensions.width && dim.height == m_tDimensions.height) return;
    m_tDimensions = dim;
    renderIfText();
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    renderIfText();
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment verticalAlignment) {
    if (verticalAlignment == m_vAlignment) return;
    m_vAlignment = verticalAlignment;
    renderIfText();
}

// Empty bodies: no member and no texture changes, whatever mustUpdateTexture says.
void CCLabelTTF::enableShadow(const CCSize&, float, float, bool) {}
void CCLabelTTF::disableShadow(bool) {}
void CCLabelTTF::enableStroke(const ccColor3B&, float, bool) {}
void CCLabelTTF::disableStroke(bool) {}
void CCLabelTTF::setFontFillColor(const ccColor3B&, bool) {}

// ---- font definitions ---------------------------------------------------------------------------

void CCLabelTTF::setFontDefinition(ccFontDefinition* theDefinition) {
    // Unlike the individual setters, this renders even when the text is empty, because
    // applyFontDefinition calls updateTexture directly.
    if (theDefinition) applyFontDefinition(*theDefinition, true);
}

// The copy is allocated on the heap and is built unscaled, so its sizes are in points, the same
// units the setters take.
ccFontDefinition* CCLabelTTF::getFontDefinition() { return new ccFontDefinition(makeFontDefinition(false)); }

// All plain settings are copied first. Effects are then routed through the effect setters with
// false, so none of them renders before the single optional render at the end.
void CCLabelTTF::applyFontDefinition(ccFontDefinition& fontDefinition, bool mustUpdateTexture) {
    m_tDimensions = fontDefinition.m_dimensions;
    m_hAlignment = fontDefinition.m_alignment;
    m_vAlignment = fontDefinition.m_vertAlignment;
    m_pFontName = fontDefinition.m_fontName;
    // The definition holds an integer size, so a label set up this way always has a whole-number
    // font size.
    m_fFontSize = static_cast<float>(fontDefinition.m_fontSize);
    const _ccFontShadow& shadow = fontDefinition.m_shadow;
    if (shadow.m_shadowEnabled)
        enableShadow(shadow.m_shadowOffset, shadow.m_shadowOpacity, shadow.m_shadowBlur, false);
    const _ccFontStroke& stroke = fontDefinition.m_stroke;
    if (stroke.m_strokeEnabled) enableStroke(stroke.m_strokeColor, stroke.m_strokeSize, false);
    setFontFillColor(fontDefinition.m_fontFillColor, false);
    if (mustUpdateTexture) updateTexture();
}

ccFontDefinition CCLabelTTF::makeFontDefinition(bool adjustForResolution) {
    // With adjustForResolution true, the sizes are converted to pixels. With a scale factor of 2,
    // font size 12.5, dimensions 100x40 and stroke size 1.5, the definition gets size 25,
    // dimensions 200x80 and stroke size 3.
    const float scale = adjustForResolution ? ccContentScaleFactor() : 1.0f;
    ccFontDefinition definition;
    // The size is truncated, not rounded. Size 12.7 at scale 1 gives 12, so a definition taken out
    // and applied back can change the size.
    definition.m_fontSize = ccTruncatedInt(m_fFontSize * scale);
    definition.m_fontName = m_pFontName;
    definition.m_alignment = m_hAlignment;
    definition.m_vertAlignment = m_vAlignment;
    definition.m_dimensions = CCSize(m_tDimensions.width * scale, m_tDimensions.height * scale);
    if (m_strokeEnabled) {
        definition.m_stroke.m_strokeEnabled = true;
        definition.m_stroke.m_strokeColor = m_strokeColor;
        definition.m_stroke.m_strokeSize = m_strokeSize * scale;
    }
    if (m_shadowEnabled) {
        definition.m_shadow.m_shadowEnabled = true;
        // Blur and opacity are copied unscaled; only the shadow offset is multiplied by the scale.
        definition.m_shadow.m_shadowBlur = m_shadowBlur;
        definition.m_shadow.m_shadowOpacity = m_shadowOpacity;
        definition.m_shadow.m_shadowOffset =
            CCSize(m_shadowOffset.width * scale, m_shadowOffset.height * scale);
    }
    definition.m_fontFillColor = m_textFillColor;
    return definition;
}

// ---- rendering ----------------------------------------------------------------------------------

// A failed rendering leaves an empty texture: nothing is drawn and the content size is zero.
bool CCLabelTTF::updateTexture() {
    // The texture is rendered at pixel size. With a scale factor of 2, a 20-point font in a 100x50
    // box is rendered at 40 in a 200x100 box.
    const float scale = ccContentScaleFactor();
    auto* texture = new CCTexture2D();
    // Whether or not this succeeds, the new texture replaces the old one below, so a failed render
    // also replaces what was shown.
    const bool rendered = texture->initWithString(
        m_string.c_str(), m_pFontName.c_str(), m_fFontSize * scale,
        CCSize(m_tDimensions.width * scale, m_tDimensions.height * scale), m_hAlignment, m_vAlignment);
    setTexture(texture);
    CCRect rect;
    // The rect starts at the origin and covers the whole rendered texture, which sets the sprite's
    // size from the text.
    rect.size = texture->getContentSize();
    // Our own reference is dropped once the sprite has been given the texture.
    texture->release();
    setTextureRect(rect);
    // setString and the setters ignore this result.
    return rendered;
}

}  // namespace tarra
