/*
 * Builds text labels from a fixed-grid character map: each byte of the text becomes one quad of
 * the CCAtlasNode texture atlas, and the quad's texture cell is picked by the byte's distance from
 * the first mapped character. The config-file path reads the item size, first character and image
 * name from a property list and converts the sizes to points. It then hands off to the charMapFile
 * initialiser, which loads the texture and hands off to the texture initialiser. setString grows
 * the atlas when needed, stores the text and calls updateAtlasValues, which rewrites the texture
 * coordinates, vertices and colour of every quad. The start character must be set before the first
 * setString.
 */
#include "labels/CCLabelAtlas.h"

#include <cstring>

#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "scene/ccCreate.h"
#include "sprites/ccContentScale.h"
#include "sprites/ccResourceName.h"

namespace tarra {

namespace {

// A positive whole number of pixels from the configuration, in points (truncated); 0 when unusable.
unsigned int itemSizeInPoints(CCDictionary* config, const char* key) {
    const int pixels = config->valueForKey(key)->intValue();
    // Values of zero or below become 0 so that the caller's check rejects them. The division
    // truncates: 32 pixels at scale 2 give 16 points, and at scale 3 give 10.
    return pixels > 0 ? static_cast<unsigned int>(pixels / ccContentScaleFactor()) : 0;
}

}  // namespace

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                   unsigned int itemHeight, unsigned int startCharMap) {
    // The lambda runs the initialiser on the fresh label, and ccAutoreleaseIfInitialised decides
    // from its result what is returned.
    return ccAutoreleaseIfInitialised(new CCLabelAtlas(), [&](CCLabelAtlas* label) {
        return label->initWithString(string, charMapFile, itemWidth, itemHeight, startCharMap);
    });
}

CCLabelAtlas* CCLabelAtlas::create(const char* string, const char* fntFile) {
    return ccAutoreleaseIfInitialised(
        new CCLabelAtlas(), [&](CCLabelAtlas* label) { return label->initWithConfigFile(string, fntFile); });
}

bool CCLabelAtlas::initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(charMapFile);
    // A failed load ends initialisation with a log line naming the file, or (null) for a null
    // name.
    if (!texture) {
        CCLog("CCLabelAtlas: cannot load the character map %s", charMapFile ? charMapFile : "(null)");
        return false;
    }
    return initWithString(string, texture, itemWidth, itemHeight, startCharMap);
}

bool CCLabelAtlas::initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                                  unsigned int itemHeight, unsigned int startCharMap) {
    // A null text counts as empty. The atlas starts with capacity for exactly the text's byte
    // count, which setString can grow later.
    if (!string) string = "";
    if (!CCAtlasNode::initWithTexture(texture, itemWidth, itemHeight,
                                      static_cast<unsigned int>(std::strlen(string)))) {
        return false;
    }
    // Set before setString, because updateAtlasValues subtracts it from every byte.
    m_uMapStartChar = startCharMap;
    setString(string);
    return true;
}

bool CCLabelAtlas::initWithConfigFile(const char* string, const char* fntFile) {
    if (!fntFile) return false;
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
    const size_t slash = fullPath.find_last_of('/');
    // The folder keeps its trailing slash so the texture name can be appended to it: a path ending
    // in fonts/digits.plist gives a folder ending in fonts/, and a path without a slash gives an
    // empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);

    CCDictionary* config = CCDictionary::createWithContentsOfFile(fullPath.c_str());
    // An unreadable file becomes an empty dictionary, so the size and firstChar checks below fail
    // and log instead of working on null.
    if (!config) config = CCDictionary::create();
    const CCString* textureFilename = config->valueForKey("textureFilename");
    const unsigned int width = itemSizeInPoints(config, "itemWidth");
    const unsigned int height = itemSizeInPoints(config, "itemHeight");
    const CCString* firstChar = config->valueForKey("firstChar");
    if (width == 0 || height == 0 || firstChar->length() == 0) {
        CCLog("%s: character map needs a positive itemWidth and itemHeight and a firstChar", fntFile);
        return false;
    }
    // The texture name must pass ccIsConfinedResourceName against the font file before it is
    // joined to the folder; otherwise initialisation fails without a log line.
    if (!ccIsConfinedResourceName(textureFilename->getCString(), fntFile)) return false;

    const std::string imagePath = folder + textureFilename->getCString();
    // firstChar is taken through intValue, so the start character arrives as a number.
    return initWithString(string, imagePath.c_str(), width, height,
                          static_cast<unsigned int>(firstChar->intValue()));
}

void CCLabelAtlas::setString(const char* label) {
    if (!label) label = "";
    const unsigned int length = static_cast<unsigned int>(std::strlen(label));
    // Only growth needs a resize; a shorter text reuses the existing quads. When the resize fails,
    // the text, quads and size stay as they were.
    if (length > m_pTextureAtlas->getTotalQuads() && !m_pTextureAtlas->resizeCapacity(length)) {
        CCLog("CCLabelAtlas: no room for %u characters; text unchanged", length);
        return;
    }
    m_sString.assign(label, length);
    updateAtlasValues();
    // The content size is one cell per byte: 5 characters in 12-point cells give a width of 60 and
    // the cell height.
    setContentSize(CCSize(static_cast<float>(length * m_uItemWidth), static_cast<float>(m_uItemHeight)));
    // Only the first length quads draw, so quads left over from a longer earlier text stay hidden.
    m_uQuadsToDraw = length;
}

void CCLabelAtlas::updateAtlasValues() {
    const unsigned int n = static_cast<unsigned int>(m_sString.size());
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    // Item sizes are in points but texture coordinates need pixels, so the sizes are scaled by the
    // content scale unless the node ignores it.
    const float scale = m_bIgnoreContentScaleFactor ? 1.0f : ccContentScaleFactor();
    const float itemWidthInPixels = m_uItemWidth * scale;
    const float itemHeightInPixels = m_uItemHeight * scale;
    // Every quad takes the displayed colour, with the displayed opacity as alpha.
    const ccColor4B color = {m_rgba.displayedColor.r, m_rgba.displayedColor.g, m_rgba.displayedColor.b,
                             m_rgba.displayedOpacity};

    ccV3F_C4B_T2F_Quad* quads = m_pTextureAtlas->getQuads();
    for (unsigned int i = 0; i < n; ++i) {
        // The byte's offset from the start character, wrapped to 0–255: with start 48, byte 53
        // gives 5.
        const unsigned char a =
            static_cast<unsigned char>(static_cast<unsigned char>(m_sString[i]) - m_uMapStartChar);
        // Cells run left to right, then down the rows.
        const unsigned int column = a % m_uItemsPerRow;
        // With 16 items per row, offset 5 is column 5, row 0, and offset 20 is column 4, row 1.
        const unsigned int row = a / m_uItemsPerRow;

        // Normalised texture coordinates: 16-pixel cells on a 256-pixel-wide texture put column 5
        // between 0.3125 and 0.375.
        const float left = column * itemWidthInPixels / textureWide;
        const float right = left + itemWidthInPixels / textureWide;
        const float top = row * itemHeightInPixels / textureHigh;
        const float bottom = top + itemHeightInPixels / textureHigh;

        ccV3F_C4B_T2F_Quad& quad = quads[i];
        quad.tl.texCoords = tex2(left, top);
        quad.tr.texCoords = tex2(right, top);
        quad.bl.texCoords = tex2(left, bottom);
        quad.br.texCoords = tex2(right, bottom);

        // Vertices are in points and sit side by side from x = 0 on one baseline; the text has no
        // line breaks.
        const float x1 = static_cast<float>(i * m_uItemWidth);
        const float x2 = static_cast<float>((i + 1) * m_uItemWidth);
        const float y2 = static_cast<float>(m_uItemHeight);
        quad.bl.vertices = vertex3(x1, 0, 0);
        quad.br.vertices = vertex3(x2, 0, 0);
        quad.tl.vertices = vertex3(x1, y2, 0);
        quad.tr.vertices = vertex3(x2, y2, 0);
        quad.tl.colors = quad.tr.colors = quad.bl.colors = quad.br.colors = color;
    }
    // An empty text leaves the atlas untouched.
    if (n > 0) {
        m_pTextureAtlas->setDirty(true);
        const unsigned int total = m_pTextureAtlas->getTotalQuads();
        // Raises the atlas's quad count to cover every character when the text has outgrown it.
        if (n > total) m_pTextureAtlas->increaseTotalQuadsWith(n - total);
    }
}

}  // namespace tarra
