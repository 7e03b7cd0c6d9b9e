/*
 * Implements a textured quad node that draws in one of two modes. On its own it keeps its texture,
 * writes local vertices into m_sQuad, and draws that quad in draw. Inside a CCSpriteBatchNode it
 * uses the batch's texture atlas: transform setters mark it dirty, and updateTransform writes the
 * transformed quad into the atlas at m_uAtlasIndex. The texture rect, the untrimmed content size,
 * the frame offset and the flip flags together decide the vertex offset and texture coordinates,
 * so any change to them goes back through setTextureRect. Colour and opacity changes rebuild the
 * corner colours in updateColor, scaled by opacity for premultiplied textures.
 */
#include "sprites/CCSprite.h"

#include <cstddef>
#include <utility>

#include "base/CCArray.h"
#include "platform/CCCommon.h"
#include "platform/CCImage.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "renderer/ccGLStateCache.h"
#include "scene/ccCreate.h"
#include "sprites/CCAnimation.h"
#include "sprites/CCAnimationCache.h"
#include "sprites/CCAnimationFrame.h"
#include "sprites/CCSpriteBatchNode.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"
#include "sprites/ccContentScale.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

namespace {

// The cached opaque white 2 x 2 texture, made on first use.
CCTexture2D* whiteTexture() {
    // A texture already under the key is returned, so the image is built only once per cache.
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    if (CCTexture2D* texture = cache->textureForKey(kCCSpriteWhiteTextureKey)) return texture;
    static const unsigned char kWhitePixels[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    CCImage* image = new CCImage();
    CCTexture2D* texture = nullptr;
    // If the image cannot be initialised, null is returned and the caller gets no texture.
    if (image->initWithImageData(kWhitePixels, sizeof(kWhitePixels), CCImage::kFmtRawData, 2, 2, 8)) {
        texture = cache->addImageFromCCImage(image, kCCSpriteWhiteTextureKey);
    }
    // The image is released after the cache has been given it.
    image->release();
    return texture;
}

// Writes an axis-aligned quad at z 0 with bl at (x1, y1) and tr at (x2, y2).
void setQuadPositions(ccV3F_C4B_T2F_Quad& quad, float x1, float y1, float x2, float y2) {
    quad.bl.vertices = vertex3(x1, y1, 0);
    quad.br.vertices = vertex3(x2, y1, 0);
    quad.tl.vertices = vertex3(x1, y2, 0);
    quad.tr.vertices = vertex3(x2, y2, 0);
}

// The cached frame of that name; a missing one is logged once per name.
CCSpriteFrame* cachedFrameNamed(const char* name) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (!frame) ccLogMissingSpriteFrame(name);
    return frame;
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------

CCSprite* CCSprite::create() { return ccCreateInitialised<CCSprite>(); }

CCSprite* CCSprite::create(const char* fileName) {
    return ccAutoreleaseIfInitialised(new CCSprite(), [&](CCSprite* s) { return s->initWithFile(fileName); });
}

CCSprite* CCSprite::create(const char* fileName, const CCRect& rect) {
    return ccAutoreleaseIfInitialised(new CCSprite(),
                                      [&](CCSprite* s) { return s->initWithFile(fileName, rect); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture) {
    return ccAutoreleaseIfInitialised(new CCSprite(),
                                      [&](CCSprite* s) { return s->initWithTexture(texture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return ccAutoreleaseIfInitialised(new CCSprite(),
                                      [&](CCSprite* s) { return s->initWithTexture(texture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    // A null frame returns null without allocating a sprite.
    if (!spriteFrame) return nullptr;
    return ccAutoreleaseIfInitialised(new CCSprite(),
                                      [&](CCSprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

CCSprite* CCSprite::createWithSpriteFrameName(const char* spriteFrameName) {
    return createWithSpriteFrame(cachedFrameNamed(spriteFrameName));
}

CCSprite::CCSprite() = default;

CCSprite::~CCSprite() { CC_SAFE_RELEASE(m_pobTexture); }

// ---- initialisers -------------------------------------------------------------------------------

bool CCSprite::init() { return initWithTexture(nullptr, CCRectZero, false); }

// The rect covers the whole texture, e.g. (0, 0, 64, 32) for a 64 x 32 texture.
bool CCSprite::initWithTexture(CCTexture2D* texture) {
    if (!texture) {
        CCLog("CCSprite::initWithTexture: null texture");
        return false;
    }
    const CCSize size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return initWithTexture(texture, rect, false);
}

// Every initialiser ends here. A null texture is replaced by the white texture in setTexture, and
// init passes a zero rect, so that sprite has no size.
bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated) {
    if (!CCNodeRGBA::init()) return false;

    // Cleared first so that setTexture below does not take the batched early return.
    m_pobBatchNode = nullptr;
    m_bRecursiveDirty = false;
    setDirty(false);
    m_bOpacityModifyRGB = true;
    m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_bFlipX = m_bFlipY = false;
    CCNodeRGBA::setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_bHasChildren = false;

    // Zeroes all four vertices, then makes every corner opaque white.
    m_sQuad = ccV3F_C4B_T2F_Quad{};
    const ccColor4B white = {255, 255, 255, 255};
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // The texture is set before the rect because setTextureCoords returns without writing when
    // there is no texture.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    // Unbatches the sprite, resets its atlas index, and writes local vertices for self-rendering.
    setBatchNode(nullptr);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    if (!spriteFrame) {
        CCLog("CCSprite::initWithSpriteFrame: null frame");
        return false;
    }
    // Sets the texture and rect first. setDisplayFrame then applies the frame's offset, rotation
    // and original size, and it runs even when the init result is false.
    const bool ok = initWithTexture(spriteFrame->getTexture(), spriteFrame->getRect());
    setDisplayFrame(spriteFrame);
    return ok;
}

bool CCSprite::initWithSpriteFrameName(const char* spriteFrameName) {
    CCSpriteFrame* frame = cachedFrameNamed(spriteFrameName);
    // A missing frame fails without initialising the sprite.
    return frame && initWithSpriteFrame(frame);
}

// An unloadable file fails before any initialisation.
bool CCSprite::initWithFile(const char* fileName) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    if (!texture) return false;
    const CCSize size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithFile(const char* fileName, const CCRect& rect) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileName);
    return texture && initWithTexture(texture, rect);
}

// ---- texture and blending -----------------------------------------------------------------------

void CCSprite::setTexture(CCTexture2D* texture) {
    // Null falls back to the shared white texture.
    if (!texture) texture = whiteTexture();
    // A batched sprite draws with the batch node's texture.
    if (m_pobBatchNode) return;
    // Skipping the same texture avoids re-running updateBlendFunc and its colour update.
    if (m_pobTexture == texture) return;
    ccReplaceRetained(m_pobTexture, texture);
    updateBlendFunc();
}

// Premultiplied textures use ONE / ONE_MINUS_SRC_ALPHA with colours scaled by opacity, and others
// use SRC_ALPHA / ONE_MINUS_SRC_ALPHA with unscaled colours.
void CCSprite::updateBlendFunc() {
    if (m_pobTexture && m_pobTexture->hasPremultipliedAlpha()) {
        m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(true);
    } else {
        m_sBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
        setOpacityModifyRGB(false);
    }
}

// ---- texture rectangle --------------------------------------------------------------------------

void CCSprite::setTextureRect(const CCRect& rect) { setTextureRect(rect, false, rect.size); }

// rect is the part of the texture that is drawn. untrimmedSize becomes the content size that the
// drawn part is centred in.
void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    m_bRectRotated = rotated;
    CCNodeRGBA::setContentSize(untrimmedSize);
    // The vertex rect is set before the offset below reads m_obRect.
    setVertexRect(rect);
    setTextureCoords(rect);

    // The frame offset is mirrored on flipped axes so the trimmed image stays on the correct side.
    CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) relativeOffset.x = -relativeOffset.x;
    if (m_bFlipY) relativeOffset.y = -relativeOffset.y;
    // The trimmed rect is centred in the content size and then shifted by the offset. With a 100 x
    // 80 content size, a 60 x 40 rect and offset (5, -3), the result is (25, 17). With flipX set
    // it is (15, 17).
    m_obOffsetPosition.x = relativeOffset.x + (m_contentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_contentSize.height - m_obRect.size.height) / 2;

    // A batched sprite's vertices are written by updateTransform once it is dirty. A self-rendered
    // sprite writes them now.
    if (m_pobBatchNode) {
        setDirty(true);
    } else {
        writeSelfRenderVertices();
    }
}

// Local-space corners from the offset: (25, 17) with a 60 x 40 rect gives (25, 17) to (85, 57).
void CCSprite::writeSelfRenderVertices() {
    const float x1 = m_obOffsetPosition.x;
    const float y1 = m_obOffsetPosition.y;
    setQuadPositions(m_sQuad, x1, y1, x1 + m_obRect.size.width, y1 + m_obRect.size.height);
}

void CCSprite::setTextureCoords(const CCRect& rectInPoints) {
    // Coordinates are normalised against the texture's pixel size, so the point rect is converted
    // first.
    const CCRect rect = ccRectPointsToPixels(rectInPoints);
    // A batched sprite reads the atlas texture. Without a texture, the old coordinates remain.
    CCTexture2D* texture =
        m_pobBatchNode ? (m_pobTextureAtlas ? m_pobTextureAtlas->getTexture() : nullptr) : m_pobTexture;
    if (!texture) return;

    const float atlasWidth = static_cast<float>(texture->getPixelsWide());
    const float atlasHeight = static_cast<float>(texture->getPixelsHigh());

    // A rotated rect is stored a quarter turn clockwise, so width and height swap in texel extent,
    // and the flips swap the other pair of edges.
    if (m_bRectRotated) {
        // Stored a quarter turn clockwise: the image occupies height x width texels.
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.height) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.width) / atlasHeight;
        // In rotated storage the image's x axis runs along the texture's v axis, so flipX swaps
        // top and bottom.
        if (m_bFlipX) std::swap(top, bottom);
        if (m_bFlipY) std::swap(left, right);
        m_sQuad.bl.texCoords = tex2(left, top);
        m_sQuad.br.texCoords = tex2(left, bottom);
        m_sQuad.tl.texCoords = tex2(right, top);
        m_sQuad.tr.texCoords = tex2(right, bottom);
    } else {
        // A rect (32, 0, 16, 16) in a 128 x 64 texture gives left 0.25, right 0.375, top 0, bottom
        // 0.25.
        float left = rect.origin.x / atlasWidth;
        float right = (rect.origin.x + rect.size.width) / atlasWidth;
        float top = rect.origin.y / atlasHeight;
        float bottom = (rect.origin.y + rect.size.height) / atlasHeight;
        if (m_bFlipX) std::swap(left, right);
        if (m_bFlipY) std::swap(top, bottom);
        // v grows downward in the image, so the bottom vertices take the bottom texel row.
        m_sQuad.bl.texCoords = tex2(left, bottom);
        m_sQuad.br.texCoords = tex2(right, bottom);
        m_sQuad.tl.texCoords = tex2(left, top);
        m_sQuad.tr.texCoords = tex2(right, top);
    }
}

void CCSprite::setFlipX(bool flipX) {
    if (m_bFlipX == flipX) return;
    m_bFlipX = flipX;
    // Rebuilds with the current rect and size, which re-mirrors the offset and recomputes the
    // texture coordinates.
    setTextureRect(m_obRect, m_bRectRotated, m_contentSize);
}

void CCSprite::setFlipY(bool flipY) {
    if (m_bFlipY == flipY) return;
    m_bFlipY = flipY;
    setTextureRect(m_obRect, m_bRectRotated, m_contentSize);
}

// ---- frames -------------------------------------------------------------------------------------

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
    if (!frame) return;
    // Stored before setTextureRect, which reads it to place the trimmed rect.
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    CCTexture2D* texture = frame->getTexture();
    // A batched sprite ignores this inside setTexture and keeps the batch texture.
    if (texture != m_pobTexture) setTexture(texture);
    m_bRectRotated = frame->isRotated();
    // The frame's original size becomes the content size, so trimmed frames keep their full
    // footprint.
    setTextureRect(frame->getRect(), m_bRectRotated, frame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) {
    if (!frame) return false;
    CCTexture2D* texture = frame->getTexture();
    // Compares the rect, the GL texture name and the offset. Rotation and original size are not
    // compared.
    return frame->getRect().equals(m_obRect) && texture && m_pobTexture &&
           texture->getName() == m_pobTexture->getName() &&
           frame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

CCSpriteFrame* CCSprite::displayFrame() {
    // Rect, offset and content size are converted from points to pixels to build a frame from the
    // current state.
    return CCSpriteFrame::createWithTexture(m_pobTexture, ccRectPointsToPixels(m_obRect), m_bRectRotated,
                                            ccPointPointsToPixels(m_obUnflippedOffsetPositionFromCenter),
                                            ccSizePointsToPixels(m_contentSize));
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex) {
    CCAnimation* animation = CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
    CCArray* frames = animation ? animation->getFrames() : nullptr;
    // The index must lie in 0..count-1, so 4 is rejected for a four-frame animation, as is a
    // missing animation.
    if (!frames || frameIndex < 0 || static_cast<unsigned int>(frameIndex) >= frames->count()) {
        CCLog("CCSprite: animation \"%s\" has no frame %d", animationName ? animationName : "(null)",
              frameIndex);
        return;
    }
    auto* frame =
        static_cast<CCAnimationFrame*>(frames->objectAtIndex(static_cast<unsigned int>(frameIndex)));
    setDisplayFrame(frame->getSpriteFrame());
}

// ---- batch bookkeeping --------------------------------------------------------------------------

void CCSprite::setBatchNode(CCSpriteBatchNode* batchNode) {
    // Keeps m_pobTexture as it is in both cases.
    m_pobBatchNode = batchNode;
    if (batchNode) {
        // The batch transform starts as identity until updateTransform computes it.
        m_transformToBatch = CCAffineTransformIdentity;
        m_pobTextureAtlas = batchNode->getTextureAtlas();
    } else {
        // The index is marked not initialised, so updateColor stops writing into any atlas.
        m_uAtlasIndex = kCCSpriteIndexNotInitialized;
        m_pobTextureAtlas = nullptr;
        m_bRecursiveDirty = false;
        setDirty(false);
        // Unbatched sprites draw their own quad in local space, so the vertices are rewritten
        // here.
        writeSelfRenderVertices();
    }
}

void CCSprite::setDirtyRecursively(bool value) {
    m_bRecursiveDirty = value;
    setDirty(value);
    // m_bHasChildren saves the walk for sprites that never had children added.
    if (!m_bHasChildren) return;
    CCObject* child = nullptr;
    // Only sprite children are visited; other nodes have no quad.
    CCARRAY_FOREACH(m_children, child) {
        if (auto* sprite = dynamic_cast<CCSprite*>(child)) sprite->setDirtyRecursively(true);
    }
}

void CCSprite::setReorderChildDirtyRecursively() {
    // An already marked sprite stops the walk, because its ancestors were marked when it was.
    if (m_reorderChildDirty) return;
    m_reorderChildDirty = true;
    // Below the batch node every ancestor is a sprite; each one passes the mark further up.
    if (m_parent && m_parent != m_pobBatchNode)
        static_cast<CCSprite*>(m_parent)->setReorderChildDirtyRecursively();
}

void CCSprite::markTransformDirty() {
    // Self-rendered sprites use the node transform when drawn, so only batched sprites track this.
    // A set flag stops repeated walks.
    if (!m_pobBatchNode || m_bRecursiveDirty) return;
    m_bRecursiveDirty = true;
    setDirty(true);
    if (m_bHasChildren) setDirtyRecursively(true);
}

// ---- transform setters --------------------------------------------------------------------------

void CCSprite::setVertexZ(float vertexZ) {
    // Each transform setter below updates the node, then marks a batched sprite's quad, and its
    // children's quads, for rewriting.
    CCNodeRGBA::setVertexZ(vertexZ);
    markTransformDirty();
}

void CCSprite::setScaleX(float scaleX) {
    CCNodeRGBA::setScaleX(scaleX);
    markTransformDirty();
}

void CCSprite::setScaleY(float scaleY) {
    CCNodeRGBA::setScaleY(scaleY);
    markTransformDirty();
}

void CCSprite::setScale(float scale) {
    CCNodeRGBA::setScale(scale);
    markTransformDirty();
}

void CCSprite::setScale(float scaleX, float scaleY) {
    CCNodeRGBA::setScale(scaleX, scaleY);
    markTransformDirty();
}

void CCSprite::setPosition(const CCPoint& position) {
    CCNodeRGBA::setPosition(position);
    markTransformDirty();
}

void CCSprite::setSkewX(float skewX) {
    CCNodeRGBA::setSkewX(skewX);
    markTransformDirty();
}

void CCSprite::setSkewY(float skewY) {
    CCNodeRGBA::setSkewY(skewY);
    markTransformDirty();
}

void CCSprite::setAnchorPoint(const CCPoint& anchorPoint) {
    CCNodeRGBA::setAnchorPoint(anchorPoint);
    markTransformDirty();
}

void CCSprite::setVisible(bool visible) {
    CCNodeRGBA::setVisible(visible);
    markTransformDirty();
}

void CCSprite::setRotation(float rotation) {
    CCNodeRGBA::setRotation(rotation);
    markTransformDirty();
}

void CCSprite::setRotationX(float rotationX) {
    CCNodeRGBA::setRotationX(rotationX);
    markTransformDirty();
}

void CCSprite::setRotationY(float rotationY) {
    CCNodeRGBA::setRotationY(rotationY);
    markTransformDirty();
}

void CCSprite::setIgnoreAnchorPointForPosition(bool ignore) {
    CCNodeRGBA::setIgnoreAnchorPointForPosition(ignore);
}

// ---- children -----------------------------------------------------------------------------------

void CCSprite::addChild(CCNode* child) { CCNodeRGBA::addChild(child); }

void CCSprite::addChild(CCNode* child, int zOrder) { CCNodeRGBA::addChild(child, zOrder); }

void CCSprite::addChild(CCNode* child, int zOrder, int tag) {
    // Only an unparented child is entered into the batch; a child that already has a parent goes
    // straight to the base.
    if (m_pobBatchNode && child && !child->getParent()) {
        auto* sprite = dynamic_cast<CCSprite*>(child);
        // A non-sprite has no quad, so it is refused and not added at all.
        if (!sprite) {
            CCLog("CCSprite::addChild: a batched sprite takes only sprites as children; ignored");
            return;
        }
        // The child's quad goes into the batch atlas, and the sort marks send a re-sort up to the
        // batch node.
        m_pobBatchNode->appendChild(sprite);
        if (!m_reorderChildDirty) setReorderChildDirtyRecursively();
    }
    CCNodeRGBA::addChild(child, zOrder, tag);
    m_bHasChildren = true;
}

void CCSprite::reorderChild(CCNode* child, int zOrder) {
    // A null child or an unchanged z order does nothing.
    if (!child || zOrder == child->getZOrder()) return;
    if (m_pobBatchNode && !m_reorderChildDirty) {
        setReorderChildDirtyRecursively();
        // Tells the batch that quad order must be rebuilt.
        m_pobBatchNode->reorderBatch(true);
    }
    CCNodeRGBA::reorderChild(child, zOrder);
}

void CCSprite::removeChild(CCNode* child, bool cleanup) {
    // Only a child of this sprite may take quads out of the batch.
    if (m_pobBatchNode && child && child->getParent() == this) {
        // The cast relies on addChild admitting only sprites under a batched sprite.
        m_pobBatchNode->removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    }
    CCNodeRGBA::removeChild(child, cleanup);
}

void CCSprite::removeAllChildrenWithCleanup(bool cleanup) {
    // Each sprite child's quad leaves the atlas before the base detaches it.
    if (m_pobBatchNode) {
        CCObject* child = nullptr;
        CCARRAY_FOREACH(m_children, child) {
            if (auto* sprite = dynamic_cast<CCSprite*>(child)) m_pobBatchNode->removeSpriteFromAtlas(sprite);
        }
    }
    CCNodeRGBA::removeAllChildrenWithCleanup(cleanup);
    m_bHasChildren = false;
}

void CCSprite::sortAllChildren() {
    // Unmarked sprites skip sorting entirely.
    if (!m_reorderChildDirty) return;
    CCNodeRGBA::sortAllChildren();
    // Batched children are sorted in turn so the whole subtree is in order before the batch
    // rebuilds its quads.
    if (m_pobBatchNode) {
        CCObject* child = nullptr;
        CCARRAY_FOREACH(m_children, child) { static_cast<CCNode*>(child)->sortAllChildren(); }
    }
    m_reorderChildDirty = false;
}

// ---- quad and drawing ---------------------------------------------------------------------------

void CCSprite::updateTransform() {
    // Only a dirty sprite rewrites its quad; the base call at the end runs either way.
    if (isDirty()) {
        // Below the batch node every parent is a sprite.
        CCSprite* parentSprite =
            m_parent && m_parent != m_pobBatchNode ? static_cast<CCSprite*>(m_parent) : nullptr;
        // A hidden sprite, or one under a hidden parent, collapses its quad to a point. Parents
        // update before children, so the flag passes downward.
        if (!m_visible || (parentSprite && parentSprite->m_bShouldBeHidden)) {
            m_sQuad.bl.vertices = m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices =
                vertex3(0, 0, 0);
            m_bShouldBeHidden = true;
        } else {
            m_bShouldBeHidden = false;
            // The chained transform maps local coordinates into batch space, and children
            // concatenate onto it.
            m_transformToBatch = parentSprite ? CCAffineTransformConcat(nodeToParentTransform(),
                                                                        parentSprite->m_transformToBatch)
                                              : nodeToParentTransform();
            const CCAffineTransform& t = m_transformToBatch;
            const float x1 = m_obOffsetPosition.x;
            const float y1 = m_obOffsetPosition.y;
            const float x2 = x1 + m_obRect.size.width;
            const float y2 = y1 + m_obRect.size.height;
            const float z = m_vertexZ;
            // Each corner is the affine transform of its local point. With identity scale and
            // translation (10, 20), corner (25, 17) becomes (35, 37).
            m_sQuad.bl.vertices = vertex3(x1 * t.a + y1 * t.c + t.tx, x1 * t.b + y1 * t.d + t.ty, z);
            m_sQuad.br.vertices = vertex3(x2 * t.a + y1 * t.c + t.tx, x2 * t.b + y1 * t.d + t.ty, z);
            m_sQuad.tr.vertices = vertex3(x2 * t.a + y2 * t.c + t.tx, x2 * t.b + y2 * t.d + t.ty, z);
            m_sQuad.tl.vertices = vertex3(x1 * t.a + y2 * t.c + t.tx, x1 * t.b + y2 * t.d + t.ty, z);
        }
        // Indexes outside the atlas capacity are not written, and the flag is still cleared.
        if (m_pobTextureAtlas && m_uAtlasIndex < m_pobTextureAtlas->getCapacity()) {
            m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
        }
        m_bRecursiveDirty = false;
        setDirty(false);
    }
    // The base call runs whether or not the quad was rewritten.
    CCNodeRGBA::updateTransform();
}

void CCSprite::draw() {
    // Self-rendering path: binds shader, blend function and texture, then feeds the quad from
    // client memory.
    ccGLEnable(static_cast<ccGLServerState>(m_glServerState));
    if (m_shaderProgram) {
        m_shaderProgram->use();
        m_shaderProgram->setUniformsForBuiltins();
    }
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    // Texture name 0 is bound when the sprite has no texture.
    ccGLBindTexture2D(m_pobTexture ? m_pobTexture->getName() : 0);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);

    // Each attribute steps by one whole vertex, so positions, texture coordinates and colours
    // interleave.
    constexpr GLsizei kStride = sizeof(ccV3F_C4B_T2F);
    // The four corners are read as consecutive vertices starting at tl, so this relies on the
    // corner order in ccV3F_C4B_T2F_Quad.
    const char* base = reinterpret_cast<const char*>(&m_sQuad.tl);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(ccV3F_C4B_T2F, vertices));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, kStride,
                          base + offsetof(ccV3F_C4B_T2F, texCoords));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          base + offsetof(ccV3F_C4B_T2F, colors));
    // Four vertices as a triangle strip make the two triangles of the quad.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    CC_INCREMENT_GL_DRAWS(1);
}

// ---- colour -------------------------------------------------------------------------------------

void CCSprite::updateColor() {
    // Uses the displayed values, which already include any inherited colour and opacity.
    const ccColor3B& color = m_rgba.displayedColor;
    const GLubyte opacity = m_rgba.displayedOpacity;
    ccColor4B c = {color.r, color.g, color.b, opacity};
    // Float scaling for premultiplied textures: (200, 100, 50) at opacity 128 gives (100, 50, 25).
    if (m_bOpacityModifyRGB) {
        const float f = opacity / 255.0f;
        c.r = static_cast<GLubyte>(c.r * f);
        c.g = static_cast<GLubyte>(c.g * f);
        c.b = static_cast<GLubyte>(c.b * f);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = c;

    // A self-rendered sprite reads m_sQuad when drawn, so nothing else is needed.
    if (!m_pobBatchNode) return;
    // A placed, in-range quad is written at once. Otherwise the sprite is marked dirty, so
    // updateTransform writes it later.
    if (m_uAtlasIndex != kCCSpriteIndexNotInitialized && m_pobTextureAtlas &&
        m_uAtlasIndex < m_pobTextureAtlas->getCapacity()) {
        m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
    } else {
        setDirty(true);
    }
}

void CCSprite::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCSprite::updateDisplayedOpacity(GLubyte parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCSprite::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    updateColor();
}

void CCSprite::updateDisplayedColor(const ccColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool modify) {
    // An unchanged mode skips the colour rebuild.
    if (m_bOpacityModifyRGB == modify) return;
    m_bOpacityModifyRGB = modify;
    updateColor();
}

}  // namespace tarra
