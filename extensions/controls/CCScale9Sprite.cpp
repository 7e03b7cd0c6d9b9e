/*
 * Cuts one image region into a three-by-three grid along cap insets and stretches it to any
 * content size. The corners keep their size, while the middle row and column scale to fill. Each
 * create and init route loads a file, frame or cached frame name into a batch node on its texture,
 * then updateWithBatchNode builds the nine piece sprites. Content-size changes only mark the
 * layout dirty, and visit runs updatePositions before drawing. Inset setters rebuild the pieces
 * from the same region while keeping the current size. Colour, opacity and opacity-modify-RGB are
 * pushed to every coloured piece.
 */
#include "controls/CCScale9Sprite.h"

#include "base/CCAffineTransform.h"
#include "base/CCArray.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureAtlas.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteBatchNode.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

namespace tarra::extension {

namespace {

// Tags of the pieces within the batch node.
enum { kCentre = 0, kTop, kLeft, kRight, kBottom, kTopRight, kTopLeft, kBottomRight, kBottomLeft };

// One slot per piece of the grid.
constexpr unsigned int kPieceCapacity = 9;
// Pi over two, in radians.
constexpr float kQuarterTurn = 1.57079632679489661923f;

template <typename Init>
CCScale9Sprite* createWith(Init init) {
    return ccAutoreleaseIfInitialised(new CCScale9Sprite(), init);
}

// Calls fn on every child of the batch node that has a colour.
template <typename Fn>
void forEachColouredPiece(CCSpriteBatchNode* batch, Fn fn) {
    CCObject* child = nullptr;
    CCARRAY_FOREACH(batch->getChildren(), child) {
        // Children without colour support are skipped.
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) fn(rgba);
    }
}

}  // namespace

CCScale9Sprite* CCScale9Sprite::create() { return ccCreateInitialised<CCScale9Sprite>(); }

CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect, CCRect capInsets) {
    return createWith([&](CCScale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

CCScale9Sprite* CCScale9Sprite::create(const char* file, CCRect rect) {
    return createWith([&](CCScale9Sprite* s) { return s->initWithFile(file, rect); });
}

CCScale9Sprite* CCScale9Sprite::create(CCRect capInsets, const char* file) {
    return createWith([&](CCScale9Sprite* s) { return s->initWithFile(capInsets, file); });
}

CCScale9Sprite* CCScale9Sprite::create(const char* file) {
    return createWith([&](CCScale9Sprite* s) { return s->initWithFile(file); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets) {
    return createWith([&](CCScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame, capInsets); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    return createWith([&](CCScale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets) {
    return createWith(
        [&](CCScale9Sprite* s) { return s->initWithSpriteFrameName(spriteFrameName, capInsets); });
}

CCScale9Sprite* CCScale9Sprite::createWithSpriteFrameName(const char* spriteFrameName) {
    CCScale9Sprite* sprite =
        createWith([&](CCScale9Sprite* s) { return s->initWithSpriteFrameName(spriteFrameName); });
    // Only this overload logs when creation fails.
    if (!sprite) CCLog("Could not allocate CCScale9Sprite()");
    return sprite;
}

CCScale9Sprite::CCScale9Sprite() = default;

CCScale9Sprite::~CCScale9Sprite() {
    // The pieces hold the references from their creation, and the batch node holds the one taken
    // in updateWithBatchNode.
    CC_SAFE_RELEASE(m_topLeft);
    CC_SAFE_RELEASE(m_top);
    CC_SAFE_RELEASE(m_topRight);
    CC_SAFE_RELEASE(m_left);
    CC_SAFE_RELEASE(m_centre);
    CC_SAFE_RELEASE(m_right);
    CC_SAFE_RELEASE(m_bottomLeft);
    CC_SAFE_RELEASE(m_bottom);
    CC_SAFE_RELEASE(m_bottomRight);
    CC_SAFE_RELEASE(m_scale9Image);
}

// With no batch node, no pieces exist, and updatePositions does nothing until an image is set.
bool CCScale9Sprite::init() { return initWithBatchNode(nullptr, CCRectZero, CCRectZero); }

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, CCRect capInsets) {
    return initWithBatchNode(batchnode, rect, false, capInsets);
}

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated,
                                       CCRect capInsets) {
    // Without a batch node, init still succeeds; the anchor is centred only when pieces were
    // built.
    if (batchnode) {
        updateWithBatchNode(batchnode, rect, rotated, capInsets);
        setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    m_positionsAreDirty = true;
    return true;
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect, CCRect capInsets) {
    CCSpriteBatchNode* batchnode = CCSpriteBatchNode::create(file, kPieceCapacity);
    // Without a texture there is nothing to cut (and no size to take for a zero rectangle).
    if (!batchnode || !batchnode->getTexture()) {
        CCLog("CCScale9Sprite: cannot load image %s", file ? file : "(null)");
        return false;
    }
    return initWithBatchNode(batchnode, rect, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, CCRect rect) {
    return initWithFile(file, rect, CCRectZero);
}

bool CCScale9Sprite::initWithFile(CCRect capInsets, const char* file) {
    return initWithFile(file, CCRectZero, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file) { return initWithFile(file, CCRectZero, CCRectZero); }

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame, CCRect capInsets) {
    if (!spriteFrame || !spriteFrame->getTexture()) {
        CCLog("CCScale9Sprite: no sprite frame to cut");
        return false;
    }
    CCSpriteBatchNode* batchnode =
        CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPieceCapacity);
    // Passes the frame's region and rotation, so the pieces are cut from that part of the sheet.
    return initWithBatchNode(batchnode, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* spriteFrame) {
    return initWithSpriteFrame(spriteFrame, CCRectZero);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName, CCRect capInsets) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(spriteFrameName);
    // An unknown frame name fails init.
    if (!frame) return false;
    return initWithSpriteFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* spriteFrameName) {
    return initWithSpriteFrameName(spriteFrameName, CCRectZero);
}

CCScale9Sprite* CCScale9Sprite::resizableSpriteWithCapInsets(CCRect capInsets) {
    // Returns null when this sprite has no image to share.
    if (!m_scale9Image || !m_scale9Image->getTexture()) return nullptr;
    // A batch node of its own on the same texture, so this sprite keeps its pieces.
    CCSpriteBatchNode* batchnode =
        CCSpriteBatchNode::createWithTexture(m_scale9Image->getTexture(), kPieceCapacity);
    // Cuts the same region with new insets. The new sprite's size is that region's size, not this
    // sprite's current size.
    return createWith(
        [&](CCScale9Sprite* s) { return s->initWithBatchNode(batchnode, m_spriteRect, capInsets); });
}

void CCScale9Sprite::releasePieces() {
    CC_SAFE_RELEASE_NULL(m_centre);
    CC_SAFE_RELEASE_NULL(m_top);
    CC_SAFE_RELEASE_NULL(m_topLeft);
    CC_SAFE_RELEASE_NULL(m_topRight);
    CC_SAFE_RELEASE_NULL(m_left);
    CC_SAFE_RELEASE_NULL(m_right);
    CC_SAFE_RELEASE_NULL(m_bottomLeft);
    CC_SAFE_RELEASE_NULL(m_bottom);
    CC_SAFE_RELEASE_NULL(m_bottomRight);
}

bool CCScale9Sprite::updateWithBatchNode(CCSpriteBatchNode* batchnode, CCRect rect, bool rotated,
                                         CCRect capInsets) {
    // Colour and opacity are read before the old pieces are removed, so they can be reapplied to
    // the new ones.
    m_bSpriteFrameRotated = rotated;
    const GLubyte opacity = getOpacity();
    const ccColor3B color = getColor();

    // Detaches the old batch node from this node and drops the references held in the piece
    // fields.
    removeAllChildrenWithCleanup(true);
    releasePieces();

    if (m_scale9Image != batchnode) {
        // The new batch node is retained before the old one is released.
        CC_SAFE_RETAIN(batchnode);
        CC_SAFE_RELEASE(m_scale9Image);
        m_scale9Image = batchnode;
    }
    // With no batch node, the sprite is left with no pieces.
    if (!m_scale9Image) return true;
    // Clears old pieces from a reused batch node, as in setCapInsets.
    m_scale9Image->removeAllChildrenWithCleanup(true);
    CCTexture2D* texture = m_scale9Image->getTexture();

    m_capInsets = capInsets;
    // A zero rectangle means the whole texture.
    if (rect.equals(CCRectZero) && texture) {
        const CCSize size = texture->getContentSize();
        rect = CCRect(0, 0, size.width, size.height);
    }
    m_spriteRect = rect;
    m_originalSize = rect.size;
    m_preferredSize = m_originalSize;
    m_capInsetsInternal = capInsets;
    const float w = rect.size.width;
    const float h = rect.size.height;
    // Zero insets put the centre in the middle third. Example: a 30x60 region gives (10, 20, 10,
    // 20).
    if (m_capInsetsInternal.equals(CCRectZero)) m_capInsetsInternal = CCRect(w / 3, h / 3, w / 3, h / 3);

    const float l = m_capInsetsInternal.origin.x;
    const float t = m_capInsetsInternal.origin.y;
    const float cw = m_capInsetsInternal.size.width;
    const float ch = m_capInsetsInternal.size.height;
    // Right and bottom cap sizes are what remains after the left cap and the centre. Continuing
    // the example: r = 10 and b = 20.
    const float r = w - (l + cw);
    const float b = h - (t + ch);

    // Source rectangles relative to the image, y growing downward (row 0 is the top).
    struct Piece {
        CCSprite** field;
        int tag;
        int z;
        CCRect source;
    };
    // Creation order: centre, top, bottom, left, right, top left, top right, bottom left, bottom right.
    Piece pieces[] = {
        {&m_centre, kCentre, 0, CCRect(l, t, cw, ch)},
        {&m_top, kTop, 1, CCRect(l, 0, cw, t)},
        {&m_bottom, kBottom, 1, CCRect(l, t + ch, cw, b)},
        {&m_left, kLeft, 1, CCRect(0, t, l, ch)},
        {&m_right, kRight, 1, CCRect(l + cw, t, r, ch)},
        {&m_topLeft, kTopLeft, 2, CCRect(0, 0, l, t)},
        {&m_topRight, kTopRight, 2, CCRect(l + cw, 0, r, t)},
        {&m_bottomLeft, kBottomLeft, 2, CCRect(0, t + ch, l, b)},
        {&m_bottomRight, kBottomRight, 2, CCRect(l + cw, t + ch, r, b)},
    };

    // Moves each piece source from region coordinates to sheet coordinates.
    const CCAffineTransform translate =
        CCAffineTransformTranslate(CCAffineTransformMakeIdentity(), rect.origin.x, rect.origin.y);
    // A rotated source is stored a quarter turn clockwise in the sheet.
    const CCAffineTransform rotate =
        CCAffineTransformRotate(CCAffineTransformTranslate(CCAffineTransformMakeIdentity(),
                                                           rect.origin.x + rect.size.height, rect.origin.y),
                                kQuarterTurn);

    for (Piece& piece : pieces) {
        CCRect placed;
        // For a rotated frame, only the origin goes through the rotation. The size stays unrotated
        // because the sprite receives the rotated flag.
        if (rotated) {
            placed = piece.source;
            placed.origin = CCRectApplyAffineTransform(piece.source, rotate).origin;
        } else {
            placed = CCRectApplyAffineTransform(piece.source, translate);
        }
        // The field keeps the reference from new, and the batch node takes its own when the piece
        // is added as a child.
        auto* sprite = new CCSprite();
        sprite->initWithTexture(texture, placed, rotated);
        // Z order draws the centre first, then the edges, with the corners on top.
        m_scale9Image->addChild(sprite, piece.z, piece.tag);
        *piece.field = sprite;
    }

    // Resets the size to the region's size, which marks the layout dirty.
    setContentSize(rect.size);
    addChild(m_scale9Image);

    // On the first build, the saved values are just the node defaults and are not pushed; later
    // rebuilds restore the previous colour and opacity.
    if (m_bSpritesGenerated) {
        setOpacity(opacity);
        setColor(color);
    }
    m_bSpritesGenerated = true;
    return true;
}

void CCScale9Sprite::setContentSize(const CCSize& size) {
    CCNode::setContentSize(size);
    m_positionsAreDirty = true;
}

void CCScale9Sprite::updatePositions() {
    // Needs all four corners and the centre; with any of them missing, layout is skipped.
    if (!(m_topLeft && m_topRight && m_bottomRight && m_bottomLeft && m_centre)) return;

    const CCSize size = getContentSize();
    const CCSize centreSize = m_centre->getContentSize();
    // Example: content 100x80, corners 10x20 and centre 10x20. Sizable width is 80 and height 40,
    // so the scale is 8 by 2.
    const float sizableWidth =
        size.width - m_topLeft->getContentSize().width - m_topRight->getContentSize().width;
    const float sizableHeight =
        size.height - m_topLeft->getContentSize().height - m_bottomRight->getContentSize().height;
    // Insets that leave no centre column or row have nothing to stretch: those pieces collapse
    // instead of taking an infinite scale, and the far corners still sit at the far edges.
    const float horizontalScale = centreSize.width != 0 ? sizableWidth / centreSize.width : 0.0f;
    const float verticalScale = centreSize.height != 0 ? sizableHeight / centreSize.height : 0.0f;
    m_centre->setScaleX(horizontalScale);
    m_centre->setScaleY(verticalScale);

    // When the centre has a size, this equals the sizable length. Otherwise the sizable length is
    // used directly, so the far corners still reach the far edges.
    const float rescaledWidth = centreSize.width != 0 ? centreSize.width * horizontalScale : sizableWidth;
    const float rescaledHeight = centreSize.height != 0 ? centreSize.height * verticalScale : sizableHeight;
    const float leftWidth = m_bottomLeft->getContentSize().width;
    const float bottomHeight = m_bottomLeft->getContentSize().height;

    const CCPoint origin(0, 0);
    // Anchoring at the bottom left makes each position a piece's lower-left corner. In the
    // example, the bottom-right corner sits at x 90 and the top-left corner at y 60.
    for (CCSprite* piece :
         {m_bottomLeft, m_bottomRight, m_topLeft, m_topRight, m_left, m_right, m_top, m_bottom, m_centre}) {
        if (piece) piece->setAnchorPoint(origin);
    }

    m_bottomLeft->setPosition(CCPoint(0, 0));
    m_bottomRight->setPosition(CCPoint(leftWidth + rescaledWidth, 0));
    m_topLeft->setPosition(CCPoint(0, bottomHeight + rescaledHeight));
    m_topRight->setPosition(CCPoint(leftWidth + rescaledWidth, bottomHeight + rescaledHeight));
    if (m_left) {
        m_left->setPosition(CCPoint(0, bottomHeight));
        m_left->setScaleY(verticalScale);
    }
    if (m_right) {
        m_right->setPosition(CCPoint(leftWidth + rescaledWidth, bottomHeight));
        m_right->setScaleY(verticalScale);
    }
    if (m_bottom) {
        m_bottom->setPosition(CCPoint(leftWidth, 0));
        m_bottom->setScaleX(horizontalScale);
    }
    if (m_top) {
        m_top->setPosition(CCPoint(leftWidth, bottomHeight + rescaledHeight));
        m_top->setScaleX(horizontalScale);
    }
    m_centre->setPosition(CCPoint(leftWidth, bottomHeight));
}

void CCScale9Sprite::visit() {
    // Layout is deferred to drawing, so several size changes cost one pass.
    if (m_positionsAreDirty) {
        updatePositions();
        m_positionsAreDirty = false;
    }
    CCNode::visit();
}

void CCScale9Sprite::setPreferredSize(CCSize size) {
    setContentSize(size);
    // Set after setContentSize, which does not record it.
    m_preferredSize = size;
}

void CCScale9Sprite::setCapInsets(CCRect capInsets) {
    // Without an image, new insets are ignored.
    if (!m_scale9Image) return;
    // The current size is saved because the rebuild resets it to the region's size.
    const CCSize contentSize = getContentSize();
    updateWithBatchNode(m_scale9Image, m_spriteRect, m_bSpriteFrameRotated, capInsets);
    setContentSize(contentSize);
}

void CCScale9Sprite::updateCapInset() {
    CCRect insets;
    // All-zero insets fall back to the default thirds.
    if (m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0) {
        insets = CCRectZero;
    } else if (m_bSpriteFrameRotated) {
        // For a rotated frame, the bottom and left insets take the origin. The extents are the
        // same as in the unrotated case.
        insets = CCRect(m_insetBottom, m_insetLeft, m_spriteRect.size.width - m_insetRight - m_insetLeft,
                        m_spriteRect.size.height - m_insetTop - m_insetBottom);
    } else {
        // Example: a 30x60 region with insets 5, 10, 5 and 10 (left, top, right, bottom) gives (5,
        // 10, 20, 40).
        insets = CCRect(m_insetLeft, m_insetTop, m_spriteRect.size.width - m_insetLeft - m_insetRight,
                        m_spriteRect.size.height - m_insetTop - m_insetBottom);
    }
    setCapInsets(insets);
}

void CCScale9Sprite::setInsetLeft(float value) {
    // Each inset setter rebuilds every piece at once, so setting all four rebuilds four times.
    m_insetLeft = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetTop(float value) {
    m_insetTop = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetRight(float value) {
    m_insetRight = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetBottom(float value) {
    m_insetBottom = value;
    updateCapInset();
}

void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* spriteFrame) {
    if (!spriteFrame || !spriteFrame->getTexture()) return;
    CCSpriteBatchNode* batchnode =
        CCSpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kPieceCapacity);
    // The pieces are cut with the default thirds. The stored insets are then cleared, and the size
    // becomes the frame's region size.
    updateWithBatchNode(batchnode, spriteFrame->getRect(), spriteFrame->isRotated(), CCRectZero);
    m_insetLeft = m_insetTop = m_insetRight = m_insetBottom = 0;
}

void CCScale9Sprite::setOpacity(GLubyte opacity) {
    if (!m_scale9Image) return;
    // The value is stored only when there are pieces to receive it.
    m_cOpacity = opacity;
    forEachColouredPiece(m_scale9Image, [opacity](CCRGBAProtocol* piece) { piece->setOpacity(opacity); });
}

void CCScale9Sprite::updateDisplayedOpacity(GLubyte parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    // The parent's value goes through setOpacity, which also stores it as this sprite's own
    // opacity.
    setOpacity(parentOpacity);
}

void CCScale9Sprite::setColor(const ccColor3B& color) {
    if (!m_scale9Image) return;
    m_tColor = color;
    forEachColouredPiece(m_scale9Image, [&color](CCRGBAProtocol* piece) { piece->setColor(color); });
}

void CCScale9Sprite::updateDisplayedColor(const ccColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    // Likewise, the parent's colour is stored as this sprite's colour and is pushed to every
    // piece.
    setColor(parentColor);
}

void CCScale9Sprite::setOpacityModifyRGB(bool value) {
    if (!m_scale9Image) return;
    // Stored only when an image exists, then applied to every piece.
    m_bOpacityModifyRGB = value;
    forEachColouredPiece(m_scale9Image,
                         [value](CCRGBAProtocol* piece) { piece->setOpacityModifyRGB(value); });
}

}  // namespace tarra::extension
