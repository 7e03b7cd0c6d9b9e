/*
 * Renders a node through a captured texture. beforeDraw saves the director's projection, switches
 * to a pixel-space 2D projection and starts the grabber rendering into the texture. afterDraw ends
 * the capture, restores the saved projection, applies a dirty camera about the node's anchor,
 * binds the texture and calls blit. initWithSize checks the size and texture, computes the cell
 * step, attaches a fresh grabber and the position-texture shader, then calls
 * calculateVertexPoints. blit, reuse and calculateVertexPoints are empty in this base.
 */
#include "effects/CCGrid.h"

#include <cmath>
#include <cstdlib>

#include "base/ccUtils.h"
#include "math/GL/matrix.h"
#include "platform/CCCommon.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCGrabber.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTexture2D.h"
#include "renderer/ccGLStateCache.h"
#include "scene/CCCamera.h"
#include "scene/CCNode.h"

namespace tarra {

CCGridBase::~CCGridBase() {
    CC_SAFE_RELEASE(m_texture);
    CC_SAFE_RELEASE(m_grabber);
}

CCGridBase* CCGridBase::create(const CCSize& gridSize) { return createGrid<CCGridBase>(gridSize); }

CCGridBase* CCGridBase::create(const CCSize& gridSize, CCTexture2D* texture, bool flipped) {
    return createGrid<CCGridBase>(gridSize, texture, flipped);
}

// The base sets no size limit. initWithSize asks this only after the whole-number and minimum
// checks.
bool CCGridBase::fitsIndexRange(const CCSize&) const { return true; }

bool CCGridBase::initWithSize(const CCSize& gridSize, CCTexture2D* texture, bool flipped) {
    // Without a texture there is nothing to render into, so init fails before any member changes.
    if (!texture) {
        CCLog("CCGridBase::initWithSize: no texture to capture into");
        return false;
    }
    const bool whole =
        gridSize.width == std::floor(gridSize.width) && gridSize.height == std::floor(gridSize.height);
    // The !(x >= 1) form rejects NaN as well as sizes below one cell.
    if (!whole || !(gridSize.width >= 1) || !(gridSize.height >= 1) || !fitsIndexRange(gridSize)) {
        CCLog("CCGridBase::initWithSize: unusable grid size %g x %g", double(gridSize.width),
              double(gridSize.height));
        return false;
    }

    m_active = false;
    m_reuseGrid = 0;
    m_gridSize = gridSize;
    // Retaining before releasing keeps the texture alive when the grid's current texture is passed
    // in again.
    texture->retain();
    CC_SAFE_RELEASE(m_texture);
    m_texture = texture;
    m_textureFlipped = flipped;

    const CCSize contentSize = m_texture->getContentSize();
    // Example: a 480×320 content size on a 15×10 grid gives a step of 32×32.
    m_step = CCPoint(contentSize.width / m_gridSize.width, contentSize.height / m_gridSize.height);

    CC_SAFE_RELEASE(m_grabber);
    m_grabber = new CCGrabber();
    m_grabber->grab(m_texture);

    m_shaderProgram = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture);
    calculateVertexPoints();
    return true;
}

bool CCGridBase::initWithSize(const CCSize& gridSize) {
    const CCSize s = CCDirector::sharedDirector()->getWinSizeInPixels();
    // Each side of the window, in pixels, is rounded up to a power of two. Example: 960×640
    // becomes 1024×1024, a zeroed RGBA buffer of 4 bytes per pixel.
    const auto potWide = static_cast<unsigned int>(ccNextPOT(static_cast<unsigned long>(s.width)));
    const auto potHigh = static_cast<unsigned int>(ccNextPOT(static_cast<unsigned long>(s.height)));

    void* data = std::calloc(size_t(potWide) * potHigh, 4);
    if (!data) {
        CCLog("CCGridBase::initWithSize: no memory for a %u x %u capture texture", potWide, potHigh);
        return false;
    }
    auto* texture = new CCTexture2D();
    // The content size passed is the window size, so the step computed from it covers the window,
    // not the padded texture.
    const bool uploaded = texture->initWithData(data, kCCTexture2DPixelFormat_RGBA8888, potWide, potHigh, s);
    std::free(data);
    if (!uploaded) {
        CCLog("CCGridBase::initWithSize: cannot make a %u x %u capture texture", potWide, potHigh);
        texture->release();
        return false;
    }
    const bool ok = initWithSize(gridSize, texture, false);
    // The sized init retains the texture on success, so this release leaves the grid as its only
    // owner. On failure it frees the texture.
    texture->release();
    return ok;
}

void CCGridBase::setActive(bool active) {
    m_active = active;
    if (!active) {
        CCDirector* director = CCDirector::sharedDirector();
        // Turning the grid off re-applies the director's current projection, replacing the pixel
        // projection set by set2DProjection.
        director->setProjection(director->getProjection());
    }
}

void CCGridBase::setTextureFlipped(bool flipped) {
    if (m_textureFlipped == flipped) return;
    m_textureFlipped = flipped;
    calculateVertexPoints();
}

void CCGridBase::set2DProjection() {
    const CCSize size = CCDirector::sharedDirector()->getWinSizeInPixels();
    // The viewport covers the window in pixels, and the orthographic projection maps 0..width and
    // 0..height with z from -1 to 1.
    glViewport(0, 0, GLsizei(size.width), GLsizei(size.height));

    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 ortho;
    kmMat4OrthographicProjection(&ortho, 0, size.width, 0, size.height, -1, 1);
    kmGLMultMatrix(&ortho);

    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    ccSetProjectionMatrixDirty();
}

void CCGridBase::beforeDraw() {
    // Saved so that afterDraw can put the projection back after the capture.
    m_directorProjection = CCDirector::sharedDirector()->getProjection();
    set2DProjection();
    m_grabber->beforeRender(m_texture);
}

// A node with an active grid skips its camera in transform(); the camera turns the drawn mesh
// about the node's anchor instead.
void CCGridBase::afterDraw(CCNode* target) {
    m_grabber->afterRender(m_texture);
    CCDirector::sharedDirector()->setProjection(m_directorProjection);

    CCCamera* camera = target->getCamera();
    if (camera->isDirty()) {
        const CCPoint& anchor = target->getAnchorPointInPoints();
        kmGLTranslatef(anchor.x, anchor.y, 0);
        camera->locate();
        kmGLTranslatef(-anchor.x, -anchor.y, 0);
    }
    // The captured texture is bound before blit, so blit draws with it.
    ccGLBindTexture2D(m_texture->getName());
    blit();
}

void CCGridBase::blit() {}
void CCGridBase::reuse() {}
void CCGridBase::calculateVertexPoints() {}

}  // namespace tarra
