// A node drawing a run of equal-sized quads cut from a regular grid of cells in one texture,
// through a texture atlas, all tinted by one colour passed to the shader.
#pragma once

#include "renderer/CCTexture2D.h"
#include "renderer/ccTypes.h"
#include "scene/CCNodeRGBA.h"

namespace tarra {

class CCTextureAtlas;

class CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol {
public:
    static CCAtlasNode* create(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                               unsigned int itemsToRender);

    CCAtlasNode() = default;
    ~CCAtlasNode() override;

    // False when the image cannot be loaded, a cell size is 0 or the texture holds no whole cell.
    bool initWithTexture(const char* tile, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);
    bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    // Cells measured in texture pixels instead of points; set it before initialising.
    void setIgnoreContentScaleFactor(bool ignore) { m_bIgnoreContentScaleFactor = ignore; }

    virtual CCTextureAtlas* getTextureAtlas() { return m_pTextureAtlas; }
    virtual void setTextureAtlas(CCTextureAtlas* textureAtlas);
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    virtual unsigned int getQuadsToDraw() { return m_uQuadsToDraw; }
    virtual void setQuadsToDraw(unsigned int quadsToDraw) { m_uQuadsToDraw = quadsToDraw; }
    // Subclasses fill the quads.
    virtual void updateAtlasValues() {}
    CCTexture2D* getTexture() override;
    // Keeps the item counts of the initialisation.
    void setTexture(CCTexture2D* texture) override;

    void draw() override;

    void setOpacity(GLubyte opacity) override;
    const ccColor3B& getColor() override;
    void setColor(const ccColor3B& color) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }

    unsigned int getItemsPerRow() const { return m_uItemsPerRow; }
    unsigned int getItemsPerColumn() const { return m_uItemsPerColumn; }

protected:
    void calculateMaxItems();
    void updateBlendFunc();
    void updateOpacityModifyRGB();

    unsigned int m_uItemsPerRow = 0;
    unsigned int m_uItemsPerColumn = 0;
    unsigned int m_uItemWidth = 0;
    unsigned int m_uItemHeight = 0;
    ccColor3B m_tColorUnmodified = ccWHITE;
    CCTextureAtlas* m_pTextureAtlas = nullptr;
    bool m_bIsOpacityModifyRGB = false;
    ccBlendFunc m_tBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    unsigned int m_uQuadsToDraw = 0;
    GLint m_nUniformColor = 0;
    bool m_bIgnoreContentScaleFactor = false;
};

}  // namespace tarra
