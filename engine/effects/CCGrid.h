// Grids let a node be drawn deformed: while a node's grid is active, the node's visit draws the
// node into the grid's texture (beforeDraw) and draws that texture back as the grid's mesh
// (afterDraw). CCGridBase owns the texture, the capture and the pixel-exact 2D projection used
// while capturing; CCGrid3D and CCTiledGrid3D build and draw the meshes.
#pragma once

#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "director/CCDirector.h"

namespace tarra {

class CCGLProgram;
class CCGrabber;
class CCNode;
class CCTexture2D;

class CCGridBase : public CCObject {
public:
    CCGridBase() = default;
    ~CCGridBase() override;

    static CCGridBase* create(const CCSize& gridSize);
    static CCGridBase* create(const CCSize& gridSize, CCTexture2D* texture, bool flipped);

    // Captures into a new texture of the window's pixel size rounded up to powers of two.
    bool initWithSize(const CCSize& gridSize);
    // False for a missing texture, a grid size that is not whole and positive, or one whose
    // vertices cannot all be numbered with 16 bits.
    bool initWithSize(const CCSize& gridSize, CCTexture2D* texture, bool flipped);

    bool isActive() const { return m_active; }
    // Switching off puts the director's projection back.
    void setActive(bool active);

    int getReuseGrid() const { return m_reuseGrid; }
    void setReuseGrid(int reuseGrid) { m_reuseGrid = reuseGrid; }

    const CCSize& getGridSize() const { return m_gridSize; }
    const CCPoint& getStep() const { return m_step; }
    CCTexture2D* getTexture() const { return m_texture; }

    bool isTextureFlipped() const { return m_textureFlipped; }
    // A changed value rebuilds the mesh at rest.
    void setTextureFlipped(bool flipped);

    void set2DProjection();

    // Called by the node's visit after the matrix push, before the node's transform.
    virtual void beforeDraw();
    // Called by the node's visit after the children, before the matrix pop.
    virtual void afterDraw(CCNode* target);

    virtual void blit();
    virtual void reuse();
    virtual void calculateVertexPoints();

protected:
    // The grid kinds' creators: a new T, initialised by one of the two initialisers.
    template <typename T, typename... Args>
    static T* createGrid(const Args&... args);

    // Whether a grid of this kind and size numbers its vertices within 16 bits.
    virtual bool fitsIndexRange(const CCSize& gridSize) const;

    bool m_active = false;
    int m_reuseGrid = 0;
    CCSize m_gridSize;
    CCTexture2D* m_texture = nullptr;
    CCPoint m_step;
    CCGrabber* m_grabber = nullptr;
    bool m_textureFlipped = false;
    CCGLProgram* m_shaderProgram = nullptr;
    ccDirectorProjection m_directorProjection = kCCDirectorProjectionDefault;
};

template <typename T, typename... Args>
T* CCGridBase::createGrid(const Args&... args) {
    T* grid = new T();
    if (grid->initWithSize(args...)) {
        grid->autorelease();
        return grid;
    }
    grid->release();
    return nullptr;
}

}  // namespace tarra
