// A text drawn with a system font: a sprite whose texture is the whole text rendered by the
// platform text renderer, rendered again whenever the text or a font setting changes.
#pragma once

#include <string>

#include "labels/CCLabelProtocol.h"
#include "labels/ccLabelTypes.h"
#include "sprites/CCSprite.h"

namespace tarra {

class CCString;

class CCLabelTTF : public CCSprite, public CCLabelProtocol {
public:
    // Empty text, "Helvetica" 12, aligned left.
    static CCLabelTTF* create();
    // Centred in a box sized to the text.
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment,
                              CCVerticalTextAlignment vAlignment);
    static CCLabelTTF* createWithFontDefinition(const char* string, ccFontDefinition& textDefinition);

    CCLabelTTF() = default;
    ~CCLabelTTF() override = default;

    bool init() override;
    // Aligned left in a box sized to the text.
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);
    bool initWithStringAndFontDefinition(const char* string, ccFontDefinition& textDefinition);

    CCString* description();

    // Text (CCLabelProtocol); the same text again renders nothing.
    void setString(const char* label) override;
    const char* getString() override { return m_string.c_str(); }

    // Changed settings render again when there is text.
    const char* getFontName() const { return m_pFontName.c_str(); }
    void setFontName(const char* fontName);
    float getFontSize() const { return m_fFontSize; }
    void setFontSize(float fontSize);
    const CCSize& getDimensions() const { return m_tDimensions; }
    void setDimensions(const CCSize& dim);
    CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment verticalAlignment);

    // Null does nothing.
    void setFontDefinition(ccFontDefinition* theDefinition);
    // A new definition the caller deletes.
    ccFontDefinition* getFontDefinition();

    // The text renderer draws plain white text: shadow, stroke and fill settings are accepted and
    // have no effect (the label's colour is the sprite colour).
    void enableShadow(const CCSize& shadowOffset, float shadowOpacity, float shadowBlur,
                      bool mustUpdateTexture = true);
    void disableShadow(bool mustUpdateTexture = true);
    void enableStroke(const ccColor3B& strokeColor, float strokeSize, bool mustUpdateTexture = true);
    void disableStroke(bool mustUpdateTexture = true);
    void setFontFillColor(const ccColor3B& tintColor, bool mustUpdateTexture = true);

protected:
    bool updateTexture();
    void applyFontDefinition(ccFontDefinition& fontDefinition, bool mustUpdateTexture);
    ccFontDefinition makeFontDefinition(bool adjustForResolution);
    // Renders again after a settings change, unless there is no text yet.
    void renderIfText();

    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment = kCCTextAlignmentCenter;
    CCVerticalTextAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
    std::string m_pFontName;
    float m_fFontSize = 0.0f;
    std::string m_string;
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;
    float m_shadowOpacity = 0.0f;
    float m_shadowBlur = 0.0f;
    bool m_strokeEnabled = false;
    ccColor3B m_strokeColor = ccBLACK;
    float m_strokeSize = 0.0f;
    ccColor3B m_textFillColor = ccWHITE;
};

}  // namespace tarra
