// A text in a bitmap font: every character is a glyph sprite (tag and z-order = its index in the
// laid-out text) of this batch node on the font's page image, so the whole text draws in one
// call. Lines come from line feeds and from wrapping to a width; lines can be centred or
// right-aligned within the longest one. Text comes in as UTF-8 and is held as 16-bit units.
#pragma once

#include <string>
#include <vector>

#include "labels/CCLabelProtocol.h"
#include "labels/ccLabelTypes.h"
#include "scene/CCRGBAProtocol.h"
#include "sprites/CCSpriteBatchNode.h"

namespace tarra {

class CCBMFontConfiguration;
class CCSprite;

class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
public:
    static CCLabelBMFont* create();
    // Null when the font or its page image cannot be loaded.
    static CCLabelBMFont* create(const char* str, const char* fntFile);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width,
                                 CCTextAlignment alignment);
    static CCLabelBMFont* create(const char* str, const char* fntFile, float width, CCTextAlignment alignment,
                                 const CCPoint& imageOffset);
    // Drops the cached font configurations.
    static void purgeCachedData();

    CCLabelBMFont() = default;
    ~CCLabelBMFont() override;

    bool init() override;
    bool initWithString(const char* str, const char* fntFile, float width = -1.0f,
                        CCTextAlignment alignment = kCCTextAlignmentLeft,
                        const CCPoint& imageOffset = CCPointZero);

    // Text (CCLabelProtocol); getString gives the text as set, without wrapping's line breaks.
    void setString(const char* newString) override;
    virtual void setString(const char* newString, bool needUpdateLabel);
    virtual void setString(const unsigned short* newString, bool needUpdateLabel);
    const char* getString() override { return m_sInitialStringUTF8.c_str(); }
    virtual void setCString(const char* label);

    // Lays the text out again from the text as set: wrapping, then alignment.
    virtual void updateLabel();
    virtual void setAlignment(CCTextAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

    void setScale(float scale) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    using CCSpriteBatchNode::setScale;
    void setAnchorPoint(const CCPoint& point) override;

    // A font that cannot be loaded leaves the label unchanged.
    void setFntFile(const char* fntFile);
    const char* getFntFile() const { return m_sFntFile.c_str(); }
    CCBMFontConfiguration* getConfiguration() const { return m_pConfiguration; }

    // Colour and opacity (CCRGBAProtocol). The cascade queries answer false whatever the stored
    // flags, which setColor and setOpacity consult.
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    GLubyte getOpacity() override { return m_cRealOpacity; }
    GLubyte getDisplayedOpacity() override { return m_cDisplayedOpacity; }
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    bool isCascadeOpacityEnabled() override { return false; }
    void setCascadeOpacityEnabled(bool cascadeOpacityEnabled) override {
        m_bCascadeOpacityEnabled = cascadeOpacityEnabled;
    }
    const ccColor3B& getColor() override { return m_tRealColor; }
    const ccColor3B& getDisplayedColor() override { return m_tDisplayedColor; }
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    bool isCascadeColorEnabled() override { return false; }
    void setCascadeColorEnabled(bool cascadeColorEnabled) override {
        m_bCascadeColorEnabled = cascadeColorEnabled;
    }

    // The text as laid out, line breaks from wrapping included.
    const std::vector<unsigned short>& getDisplayString() const { return m_sString; }

protected:
    // Glyph sprites for the display string; pen, kerning and content size.
    void createFontChars();
    int kerningAmountForFirst(unsigned short first, unsigned short second);
    float glyphLeftEdge(CCSprite* glyph);
    float glyphRightEdge(CCSprite* glyph);
    // The visible glyph sprite of display-string index i, or null.
    CCSprite* glyphAt(unsigned int index);
    void wrapLines();
    void alignLines();
    void hideGlyphs();

    std::vector<unsigned short> m_sString;  // as laid out
    std::string m_sFntFile;
    std::vector<unsigned short> m_sInitialString;  // as last set
    std::string m_sInitialStringUTF8;
    CCTextAlignment m_pAlignment = kCCTextAlignmentCenter;
    float m_fWidth = -1.0f;
    CCBMFontConfiguration* m_pConfiguration = nullptr;
    bool m_bLineBreakWithoutSpaces = false;
    CCPoint m_tImageOffset;
    GLubyte m_cDisplayedOpacity = 255;
    GLubyte m_cRealOpacity = 255;
    ccColor3B m_tDisplayedColor = ccWHITE;
    ccColor3B m_tRealColor = ccWHITE;
    bool m_bCascadeColorEnabled = true;
    bool m_bCascadeOpacityEnabled = true;
    bool m_bIsOpacityModifyRGB = false;

    // Reused by the wrap pass so that relaying out a text allocates nothing once it was shown.
    std::vector<unsigned short> m_wrapResult;
    std::vector<unsigned short> m_wrapWord;
};

}  // namespace tarra
