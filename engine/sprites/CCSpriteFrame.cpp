/*
 * Builds sprite frames from a texture or from a texture file name, and keeps every rect and offset
 * in pixels and in points. Each create function hands a new frame to ccAutoreleaseIfInitialised
 * together with the matching init call. The point-based inits convert the rect to pixels and
 * forward to the full pixel init, with no offset, no rotation and the rect's pixel size as the
 * original size. A frame made from a file name holds no texture until one is set, and until then
 * getTexture asks the texture cache each time.
 */
#include "sprites/CCSpriteFrame.h"

#include "base/CCZone.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "scene/ccCreate.h"
#include "sprites/ccContentScale.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCSpriteFrame::~CCSpriteFrame() { CC_SAFE_RELEASE(m_pobTexture); }

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return ccAutoreleaseIfInitialised(new CCSpriteFrame(),
                                      [&](CCSpriteFrame* f) { return f->initWithTexture(texture, rect); });
}

CCSpriteFrame* CCSpriteFrame::createWithTexture(CCTexture2D* texture, const CCRect& rectInPixels,
                                                bool rotated, const CCPoint& offsetInPixels,
                                                const CCSize& originalSizeInPixels) {
    return ccAutoreleaseIfInitialised(new CCSpriteFrame(), [&](CCSpriteFrame* f) {
        return f->initWithTexture(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    });
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rect) {
    return ccAutoreleaseIfInitialised(
        new CCSpriteFrame(), [&](CCSpriteFrame* f) { return f->initWithTextureFilename(filename, rect); });
}

CCSpriteFrame* CCSpriteFrame::create(const char* filename, const CCRect& rectInPixels, bool rotated,
                                     const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels) {
    return ccAutoreleaseIfInitialised(new CCSpriteFrame(), [&](CCSpriteFrame* f) {
        return f->initWithTextureFilename(filename, rectInPixels, rotated, offsetInPixels,
                                          originalSizeInPixels);
    });
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    // The rect is turned into pixels first, so the stored pixel rect and point rect come from the
    // same values, and the original size is the pixel size of that rect.
    const CCRect rectInPixels = ccRectPointsToPixels(rect);
    return initWithTexture(texture, rectInPixels, false, CCPointZero, rectInPixels.size);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                    const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels) {
    setTexture(texture);
    setRectInPixels(rectInPixels);
    setOffsetInPixels(offsetInPixels);
    // The original size is kept in both units here; the header's setOriginalSize and
    // setOriginalSizeInPixels each set only one of the two, so only this init keeps them in step.
    m_obOriginalSizeInPixels = originalSizeInPixels;
    m_obOriginalSize = ccSizePixelsToPoints(originalSizeInPixels);
    m_bRotated = rotated;
    return true;
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rect) {
    const CCRect rectInPixels = ccRectPointsToPixels(rect);
    return initWithTextureFilename(filename, rectInPixels, false, CCPointZero, rectInPixels.size);
}

bool CCSpriteFrame::initWithTextureFilename(const char* filename, const CCRect& rectInPixels, bool rotated,
                                            const CCPoint& offsetInPixels,
                                            const CCSize& originalSizeInPixels) {
    // A null name is stored as empty, so getTexture then returns null instead of asking the
    // texture cache.
    m_strTextureFilename = filename ? filename : "";
    return initWithTexture(nullptr, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
}

// Each of these setters stores the unit it is given and derives the other with the content scale
// factor, so setting either one keeps the pair in step.
void CCSpriteFrame::setRectInPixels(const CCRect& rectInPixels) {
    m_obRectInPixels = rectInPixels;
    m_obRect = ccRectPixelsToPoints(rectInPixels);
}

void CCSpriteFrame::setRect(const CCRect& rect) {
    m_obRect = rect;
    m_obRectInPixels = ccRectPointsToPixels(rect);
}

void CCSpriteFrame::setOffsetInPixels(const CCPoint& offsetInPixels) {
    m_obOffsetInPixels = offsetInPixels;
    m_obOffset = ccPointPixelsToPoints(offsetInPixels);
}

void CCSpriteFrame::setOffset(const CCPoint& offset) {
    m_obOffset = offset;
    m_obOffsetInPixels = ccPointPointsToPixels(offset);
}

CCTexture2D* CCSpriteFrame::getTexture() {
    // A texture that was set takes precedence over the file name.
    if (m_pobTexture) return m_pobTexture;
    if (!m_strTextureFilename.empty()) {
        // The cache's texture is returned but not stored here, so every call on a frame without a
        // set texture asks the cache again.
        return CCTextureCache::sharedTextureCache()->addImage(m_strTextureFilename.c_str());
    }
    return nullptr;
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) { ccReplaceRetained(m_pobTexture, texture); }

CCObject* CCSpriteFrame::copyWithZone(CCZone* /*zone*/) {
    // The copy starts from the file name and the pixel values, so its point values are derived
    // again; setting the texture afterwards gives a frame with both a file name and a texture the
    // same pair as the original.
    CCSpriteFrame* copy = new CCSpriteFrame();
    copy->initWithTextureFilename(m_strTextureFilename.c_str(), m_obRectInPixels, m_bRotated,
                                  m_obOffsetInPixels, m_obOriginalSizeInPixels);
    copy->setTexture(m_pobTexture);
    return copy;
}

}  // namespace tarra
