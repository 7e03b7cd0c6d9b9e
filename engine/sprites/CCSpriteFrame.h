// One image inside a texture: where it lies, whether it is stored turned a quarter turn, and how
// its (possibly trimmed) rectangle sits inside the untrimmed image. Every geometric value is kept
// in texture pixels and in points, converted with the content scale factor when it is set.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "base/CCObject.h"

namespace tarra {

class CCTexture2D;

class CCSpriteFrame : public CCObject {
public:
    CCSpriteFrame() = default;
    ~CCSpriteFrame() override;

    // Rect in points; no offset, not rotated, original size = the rect's size.
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSpriteFrame* createWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                                            const CCPoint& offsetInPixels,
                                            const CCSize& originalSizeInPixels);
    static CCSpriteFrame* create(const char* filename, const CCRect& rect);
    static CCSpriteFrame* create(const char* filename, const CCRect& rectInPixels, bool rotated,
                                 const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);

    bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    bool initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                         const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);
    bool initWithTextureFilename(const char* filename, const CCRect& rect);
    bool initWithTextureFilename(const char* filename, const CCRect& rectInPixels, bool rotated,
                                 const CCPoint& offsetInPixels, const CCSize& originalSizeInPixels);

    const CCRect& getRectInPixels() const { return m_obRectInPixels; }
    void setRectInPixels(const CCRect& rectInPixels);
    const CCRect& getRect() const { return m_obRect; }
    void setRect(const CCRect& rect);
    bool isRotated() const { return m_bRotated; }
    void setRotated(bool rotated) { m_bRotated = rotated; }
    const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
    void setOffsetInPixels(const CCPoint& offsetInPixels);
    const CCPoint& getOffset() const { return m_obOffset; }
    void setOffset(const CCPoint& offset);
    const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
    void setOriginalSizeInPixels(const CCSize& sizeInPixels) { m_obOriginalSizeInPixels = sizeInPixels; }
    const CCSize& getOriginalSize() const { return m_obOriginalSize; }
    void setOriginalSize(const CCSize& size) { m_obOriginalSize = size; }
    const std::string& getTextureFilename() const { return m_strTextureFilename; }

    // The texture held, else the texture cache's texture of the file name (not stored here), else null.
    CCTexture2D* getTexture();
    void setTexture(CCTexture2D* texture);

    // A new frame with the same pixel values, file name and texture; owned by the caller.
    CCObject* copyWithZone(CCZone* zone) override;

private:
    CCSpriteFrame(const CCSpriteFrame&) = delete;
    CCSpriteFrame& operator=(const CCSpriteFrame&) = delete;

    CCPoint m_obOffset;
    CCSize m_obOriginalSize;
    CCRect m_obRectInPixels;
    bool m_bRotated = false;
    CCRect m_obRect;
    CCPoint m_obOffsetInPixels;
    CCSize m_obOriginalSizeInPixels;
    CCTexture2D* m_pobTexture = nullptr;
    std::string m_strTextureFilename;
};

}  // namespace tarra
