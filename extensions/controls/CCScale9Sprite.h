// A nine-slice sprite: one image cut by cap insets into a 3 x 3 grid whose corners keep their size
// while the edges and the centre stretch to the content size. The pieces are sprites of one batch
// node, laid out lazily on the next visit after a size change or a rebuild.
#pragma once

#include "scene/CCNodeRGBA.h"

namespace tarra {
class CCSprite;
class CCSpriteBatchNode;
class CCSpriteFrame;
}  // namespace tarra

namespace tarra::extension {

class CCScale9Sprite : public CCNodeRGBA {
public:
    static CCScale9Sprite* create();
    static CCScale9Sprite* create(const char* file, CCRect rect, CCRect capInsets);
    static CCScale9Sprite* create(const char* file, CCRect rect);
    static CCScale9Sprite* create(CCRect capInsets, const char* file);
    static CCScale9Sprite* create(const char* file);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrame(CCSpriteFrame* spriteFrame);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    static CCScale9Sprite* createWithSpriteFrameName(const char* spriteFrameName);

    CCScale9Sprite();
    ~CCScale9Sprite() override;

    // A new sprite of the same source rectangle with other insets, never rotated.
    CCScale9Sprite* resizableSpriteWithCapInsets(CCRect capInsets);

    virtual CCSize getOriginalSize() { return m_originalSize; }
    virtual CCSize getPreferredSize() { return m_preferredSize; }
    virtual void setPreferredSize(CCSize size);
    virtual CCRect getCapInsets() { return m_capInsets; }
    virtual void setCapInsets(CCRect capInsets);
    virtual float getInsetLeft() { return m_insetLeft; }
    virtual void setInsetLeft(float value);
    virtual float getInsetTop() { return m_insetTop; }
    virtual void setInsetTop(float value);
    virtual float getInsetRight() { return m_insetRight; }
    virtual void setInsetRight(float value);
    virtual float getInsetBottom() { return m_insetBottom; }
    virtual void setInsetBottom(float value);

    bool init() override;
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated, CCRect capInsets);
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, CCRect capInsets);
    virtual bool initWithFile(const char* file, CCRect rect, CCRect capInsets);
    virtual bool initWithFile(const char* file, CCRect rect);
    virtual bool initWithFile(CCRect capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets);
    virtual bool initWithSpriteFrame(CCSpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets);
    virtual bool initWithSpriteFrameName(const char* spriteFrameName);
    // Rebuilds the nine pieces from the batch node's texture; removes every child of the sprite.
    virtual bool updateWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated,
                                     CCRect capInsets);
    virtual void setSpriteFrame(CCSpriteFrame* spriteFrame);

    void setContentSize(const CCSize& size) override;
    void visit() override;

    // Colour, opacity and the premultiply flag are the sprite's own and reach the pieces; without
    // an image they are ignored.
    GLubyte getOpacity() override { return m_cOpacity; }
    void setOpacity(GLubyte opacity) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    const ccColor3B& getColor() override { return m_tColor; }
    void setColor(const ccColor3B& color) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override { return m_bOpacityModifyRGB; }

    bool isSpriteFrameRotated() const { return m_bSpriteFrameRotated; }
    CCSpriteBatchNode* getBatchNode() const { return m_scale9Image; }

protected:
    void updateCapInset();
    void updatePositions();
    void releasePieces();

    CCSize m_originalSize;
    CCSize m_preferredSize;
    CCRect m_capInsets;
    float m_insetLeft = 0;
    float m_insetTop = 0;
    float m_insetRight = 0;
    float m_insetBottom = 0;
    bool m_bSpritesGenerated = false;
    CCRect m_spriteRect;
    bool m_bSpriteFrameRotated = false;
    CCRect m_capInsetsInternal;
    bool m_positionsAreDirty = false;
    CCSpriteBatchNode* m_scale9Image = nullptr;
    CCSprite* m_topLeft = nullptr;
    CCSprite* m_top = nullptr;
    CCSprite* m_topRight = nullptr;
    CCSprite* m_left = nullptr;
    CCSprite* m_centre = nullptr;
    CCSprite* m_right = nullptr;
    CCSprite* m_bottomLeft = nullptr;
    CCSprite* m_bottom = nullptr;
    CCSprite* m_bottomRight = nullptr;
    bool m_bOpacityModifyRGB = false;
    GLubyte m_cOpacity = 255;
    ccColor3B m_tColor = {255, 255, 255};
};

}  // namespace tarra::extension
