/*
 * Draws a run of equal-sized quads through a texture atlas. Creation loads or takes a texture,
 * checks the cell size, builds an atlas with room for the requested quads, picks the blend
 * function and premultiplied-colour mode from the texture's alpha, and counts how many cells fit
 * per row and column. Subclasses fill the quads. draw binds the position-texture shader with a
 * u_color uniform built from the displayed colour and opacity, then draws the first m_uQuadsToDraw
 * quads. With premultiplied textures the colour given to the base node is the user colour scaled
 * by opacity, while getColor returns the unscaled one.
 */
#include "sprites/CCAtlasNode.h"

#include "platform/CCCommon.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

// Null when the image cannot be loaded or when either initialiser check fails.
CCAtlasNode* CCAtlasNode::create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                 unsigned int itemsToRender) {
    return ccAutoreleaseIfInitialised(new CCAtlasNode(), [&](CCAtlasNode* node) {
        return node->initWithTexture(tile, tileWidth, tileHeight, itemsToRender);
    });
}

// The node holds one reference to its atlas, taken through setTextureAtlas.
CCAtlasNode::~CCAtlasNode() { CC_SAFE_RELEASE(m_pTextureAtlas); }

bool CCAtlasNode::initWithTexture(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender) {
    // A null or unloadable file name gives no texture and fails with a log line.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(tile);
    if (!texture) {
        CCLog("CCAtlasNode: cannot load the character map %s", tile ? tile : "(null)");
        return false;
    }
    return initWithTexture(texture, tileWidth, tileHeight, itemsToRender);
}

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender) {
    // The base node init runs only for a non-null texture.
    if (!texture || !CCNodeRGBA::init()) return false;
    // A zero cell size or a texture without one whole cell would leave no cell to address.
    if (tileWidth == 0 || tileHeight == 0) {
        CCLog("CCAtlasNode: item size %ux%u has no area", tileWidth, tileHeight);
        return false;
    }
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    // Starting from white with premultiplication on; updateOpacityModifyRGB below sets the real
    // mode from the texture.
    m_tColorUnmodified = ccWHITE;
    m_bIsOpacityModifyRGB = true;
    m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

    // The atlas is stored even if its init fails, so the destructor still frees it. The release
    // balances the new, leaving only the reference the node keeps.
    CCTextureAtlas* atlas = new CCTextureAtlas();
    const bool atlasReady = atlas->initWithTexture(texture, itemsToRender);
    setTextureAtlas(atlas);
    atlas->release();
    if (!atlasReady) {
        CCLog("CCAtlasNode: cannot make an atlas of %u quads", itemsToRender);
        return false;
    }

    // Runs after the atlas is stored, since both updates read the texture through it.
    updateBlendFunc();
    updateOpacityModifyRGB();
    // Cells are counted from the atlas texture, e.g. a 256 x 128 texture with 32 x 16 cells gives
    // 8 per row and 8 per column. A 20-wide texture with 32-wide cells gives 0 and fails.
    calculateMaxItems();
    if (m_uItemsPerRow == 0 || m_uItemsPerColumn == 0) {
        CCLog("CCAtlasNode: texture smaller than one %ux%u item", tileWidth, tileHeight);
        return false;
    }
    // All requested quads are drawn until setQuadsToDraw changes the count.
    m_uQuadsToDraw = itemsToRender;

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture_uColor));
    // -1 when no shader is found; draw returns early in that case anyway.
    m_nUniformColor = m_shaderProgram ? glGetUniformLocation(m_shaderProgram->getProgram(), "u_color") : -1;
    return true;
}

// Integer division by the cell size drops partial cells at the right and top edges.
void CCAtlasNode::calculateMaxItems() {
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    // Pixels or points, as chosen by setIgnoreContentScaleFactor before initialisation.
    const CCSize s =
        m_bIgnoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    m_uItemsPerColumn = static_cast<unsigned int>(s.height / m_uItemHeight);
    m_uItemsPerRow = static_cast<unsigned int>(s.width / m_uItemWidth);
}

void CCAtlasNode::updateBlendFunc() {
    // Only switches to the straight-alpha function; a premultiplied texture keeps the current
    // function.
    if (!m_pTextureAtlas->getTexture()->hasPremultipliedAlpha()) {
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void CCAtlasNode::updateOpacityModifyRGB() {
    // Premultiplied textures get colours scaled by opacity in setColor.
    m_bIsOpacityModifyRGB = m_pTextureAtlas->getTexture()->hasPremultipliedAlpha();
}

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* textureAtlas) {
    ccReplaceRetained(m_pTextureAtlas, textureAtlas);
}

CCTexture2D* CCAtlasNode::getTexture() { return m_pTextureAtlas ? m_pTextureAtlas->getTexture() : nullptr; }

void CCAtlasNode::setTexture(CCTexture2D* texture) {
    // A null texture, or a call made before an atlas exists, changes nothing.
    if (!texture || !m_pTextureAtlas) return;
    m_pTextureAtlas->setTexture(texture);
    updateBlendFunc();
    updateOpacityModifyRGB();
}

void CCAtlasNode::draw() {
    // Nothing is drawn before a successful initialisation has made an atlas and a shader.
    if (!m_pTextureAtlas || !m_shaderProgram) return;
    m_shaderProgram->use();
    m_shaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);

    const ccColor3B& color = m_rgba.displayedColor;
    // Each channel is scaled to 0..1. A colour already multiplied by opacity in setColor reaches
    // the shader that way.
    GLfloat colors[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                         m_rgba.displayedOpacity / 255.0f};
    m_shaderProgram->setUniformLocationWith4fv(m_nUniformColor, colors, 1);
    // Draws quads 0 to m_uQuadsToDraw - 1.
    m_pTextureAtlas->drawNumberOfQuads(m_uQuadsToDraw, 0);
}

// ---- colour: with premultiplied textures the colour is stored multiplied by the opacity -----------

void CCAtlasNode::setColor(const ccColor3B& color) {
    // The unscaled colour is kept so that it can be reapplied when the opacity or mode changes.
    m_tColorUnmodified = color;
    ccColor3B applied = color;
    if (m_bIsOpacityModifyRGB) {
        const unsigned int opacity = m_rgba.displayedOpacity;
        // Integer scaling: (200, 100, 50) at opacity 128 gives (100, 50, 25).
        applied = ccc3(color.r * opacity / 255, color.g * opacity / 255, color.b * opacity / 255);
    }
    CCNodeRGBA::setColor(applied);
}

const ccColor3B& CCAtlasNode::getColor() {
    // In premultiplied mode the base stores the scaled colour, so the user colour is returned from
    // m_tColorUnmodified.
    return m_bIsOpacityModifyRGB ? m_tColorUnmodified : CCNodeRGBA::getColor();
}

void CCAtlasNode::setOpacity(GLubyte opacity) {
    // The base stores the opacity first so that setColor below scales by the new value.
    CCNodeRGBA::setOpacity(opacity);
    if (m_bIsOpacityModifyRGB) setColor(m_tColorUnmodified);
}

void CCAtlasNode::setOpacityModifyRGB(bool modify) {
    // The colour is read before the mode changes, so the unscaled colour survives the switch and
    // is reapplied under the new mode.
    const ccColor3B oldColor = getColor();
    m_bIsOpacityModifyRGB = modify;
    setColor(oldColor);
}

}  // namespace tarra
