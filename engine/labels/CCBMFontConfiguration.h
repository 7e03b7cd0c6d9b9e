// The parsed form of a bitmap-font description (".fnt", the AngelCode text form): where each glyph
// lies in the page image, how to place it on a line, the line height and the kerning pairs. A
// process-wide cache keeps one configuration per font file name so that labels share it.
#pragma once

#include <set>
#include <string>

#include "base/CCGeometry.h"
#include "base/CCObject.h"

namespace tarra {

class CCString;

// One glyph, in pixels of the page image.
struct _BMFontDef {
    unsigned int charID = 0;
    CCRect rect;
    short xOffset = 0;  // pen position to the left edge of the picture
    short yOffset = 0;  // top of the line to the top edge of the picture
    short xAdvance = 0;
};

struct _BMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct tCCFontDefHashElement;
struct tCCKerningHashElement;

// Kerning pair key of two characters, in 32-bit arithmetic.
inline unsigned int ccBMFontKerningKey(unsigned int first, unsigned int second) {
    return (first << 16) | (second & 0xFFFF);
}

class CCBMFontConfiguration : public CCObject {
public:
    // Null, with a log line, when the file cannot be read or is malformed.
    static CCBMFontConfiguration* create(const char* fntFile);

    CCBMFontConfiguration() = default;
    ~CCBMFontConfiguration() override;

    bool initWithFntFile(const char* fntFile);

    CCString* description();

    // Ids of every glyph line; null until a file was parsed.
    std::set<unsigned int>* getCharacterSet() const { return m_pCharacterSet; }
    const char* getAtlasName() const { return m_sAtlasName.c_str(); }

    // Lookups for labels: the glyph of a character (null when absent) and the kerning amount of a
    // pair key (0 when absent).
    const _BMFontDef* fontDefForCharacter(unsigned int charID) const;
    int kerningAmountForKey(unsigned int key) const;
    bool hasKerning() const { return m_pKerningDictionary != nullptr; }
    unsigned int glyphCount() const;
    unsigned int kerningCount() const;

    int m_nCommonHeight = 0;
    _BMFontPadding m_tPadding;

private:
    CCBMFontConfiguration(const CCBMFontConfiguration&) = delete;
    CCBMFontConfiguration& operator=(const CCBMFontConfiguration&) = delete;

    std::set<unsigned int>* parseConfigFile(const char* controlFile);
    // Each returns null when the line was taken, else the reason it is malformed.
    const char* parseInfoArguments(const std::string& line);
    const char* parseCommonArguments(const std::string& line);
    const char* parseImageFileName(const std::string& line, const char* fntFile);
    const char* parseCharacterDefinition(const std::string& line, _BMFontDef* characterDefinition);
    const char* parseKerningEntry(const std::string& line);
    void purgeGlyphTable();
    void purgeKerningTable();
    void addGlyph(const _BMFontDef& def);
    void addKerning(unsigned int key, int amount);

    tCCFontDefHashElement* m_pFontDefDictionary = nullptr;
    tCCKerningHashElement* m_pKerningDictionary = nullptr;
    std::string m_sAtlasName;
    std::set<unsigned int>* m_pCharacterSet = nullptr;
};

// The cached configuration of the font file name exactly as given, loading it on first use; null
// when it cannot be loaded (a failed load is not cached).
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
// Drops every cached configuration; labels keep the ones they retain.
void FNTConfigRemoveCache();

}  // namespace tarra
