// A node showing one rectangle of a texture as a coloured, textured quad. It draws itself
// (self-render) or, below a CCSpriteBatchNode, keeps its quad in the batch node's atlas and
// rewrites it only when marked dirty.
#pragma once

#include "base/CCAffineTransform.h"
#include "base/CCGeometry.h"
#include "renderer/CCTexture2D.h"
#include "renderer/ccTypes.h"
#include "scene/CCNodeRGBA.h"

namespace tarra {

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTextureAtlas;

// Atlas index of a sprite that has no quad in an atlas.
constexpr unsigned int kCCSpriteIndexNotInitialized = 0xFFFFFFFF;
// Texture key of the opaque white 2 x 2 texture used when a sprite is given none.
constexpr const char* kCCSpriteWhiteTextureKey = "cc_2x2_white_image";

class CCSprite : public CCNodeRGBA, public CCTextureProtocol {
public:
    static CCSprite* create();
    static CCSprite* create(const char* fileName);
    static CCSprite* create(const char* fileName, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    // Null for a null frame.
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);
    // Null for a name the sprite-frame cache does not hold.
    static CCSprite* createWithSpriteFrameName(const char* spriteFrameName);

    CCSprite();
    ~CCSprite() override;

    bool init() override;
    virtual bool initWithTexture(CCTexture2D* texture);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
    // False for a null frame.
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    virtual bool initWithFile(const char* fileName);
    virtual bool initWithFile(const char* fileName, const CCRect& rect);

    // Texture and blending (CCTextureProtocol).
    void setTexture(CCTexture2D* texture) override;
    CCTexture2D* getTexture() override { return m_pobTexture; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_sBlendFunc = blendFunc; }
    ccBlendFunc getBlendFunc() override { return m_sBlendFunc; }

    virtual CCSpriteBatchNode* getBatchNode() { return m_pobBatchNode; }
    virtual void setBatchNode(CCSpriteBatchNode* batchNode);

    virtual void setTextureRect(const CCRect& rect);
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    virtual void setVertexRect(const CCRect& rect) { m_obRect = rect; }

    virtual void setDisplayFrame(CCSpriteFrame* frame);
    virtual bool isFrameDisplayed(CCSpriteFrame* frame);
    // A new autoreleased frame describing what the sprite shows.
    virtual CCSpriteFrame* displayFrame();
    // Unknown animations and frame indices outside the animation are ignored.
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);

    virtual bool isDirty() { return m_bDirty; }
    virtual void setDirty(bool dirty) { m_bDirty = dirty; }
    virtual void setReorderChildDirtyRecursively();
    virtual void setDirtyRecursively(bool value);

    ccV3F_C4B_T2F_Quad getQuad() const { return m_sQuad; }
    bool isTextureRectRotated() const { return m_bRectRotated; }
    unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int atlasIndex) { m_uAtlasIndex = atlasIndex; }
    const CCRect& getTextureRect() const { return m_obRect; }
    CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
    void setTextureAtlas(CCTextureAtlas* textureAtlas) { m_pobTextureAtlas = textureAtlas; }
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }

    void setFlipX(bool flipX);
    bool isFlipX() const { return m_bFlipX; }
    void setFlipY(bool flipY);
    bool isFlipY() const { return m_bFlipY; }

    // Transform setters mark a batched sprite and its subtree dirty.
    void setVertexZ(float vertexZ) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    using CCNodeRGBA::setPosition;
    void setPosition(const CCPoint& position) override;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    void setVisible(bool visible) override;
    void setRotation(float rotation) override;
    void setRotationX(float rotationX) override;
    void setRotationY(float rotationY) override;
    void setIgnoreAnchorPointForPosition(bool ignore) override;

    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCNodeRGBA::removeChild;
    void removeChild(CCNode* child, bool cleanup) override;
    using CCNodeRGBA::removeAllChildrenWithCleanup;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(CCNode* child, int zOrder) override;
    void sortAllChildren() override;

    void draw() override;
    void updateTransform() override;

    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

protected:
    virtual void setTextureCoords(const CCRect& rect);
    virtual void updateBlendFunc();
    void updateColor();
    // After a transform setter: mark a batched sprite (and its subtree) dirty once per update.
    void markTransformDirty();
    // Self-render quad corners from the offset position and the rect, z = 0.
    void writeSelfRenderVertices();

    CCTextureAtlas* m_pobTextureAtlas = nullptr;
    unsigned int m_uAtlasIndex = kCCSpriteIndexNotInitialized;
    CCSpriteBatchNode* m_pobBatchNode = nullptr;
    bool m_bDirty = false;
    bool m_bRecursiveDirty = false;
    bool m_bHasChildren = false;
    bool m_bShouldBeHidden = false;
    CCAffineTransform m_transformToBatch = CCAffineTransformIdentity;
    ccBlendFunc m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    CCTexture2D* m_pobTexture = nullptr;
    CCRect m_obRect;
    bool m_bRectRotated = false;
    CCPoint m_obOffsetPosition;
    CCPoint m_obUnflippedOffsetPositionFromCenter;
    ccV3F_C4B_T2F_Quad m_sQuad{};
    bool m_bOpacityModifyRGB = true;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

}  // namespace tarra
