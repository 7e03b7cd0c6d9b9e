/*
 * Checks sprite geometry without reading pixels. It inspects the vertices, texture coordinates and
 * colours of the quad a sprite builds from its frame, and the quads a batch node keeps in its
 * texture atlas. SpriteGeometryTest makes solid textures of chosen sizes and releases them in
 * TearDown. BatchedSpriteTest adds a batch node over one of those textures. Cases cover whole,
 * trimmed and rotated frames with flips, opacity and blend choice, the shared white texture,
 * display frame changes with logged failures, and sprites joining and leaving a batch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteTest.h"
#include "base/CCArray.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCAnimation.h"
#include "sprites/CCAnimationCache.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteBatchNode.h"
#include "sprites/CCSpriteFrame.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;
using tarra_test::Rgba;
using tarra_test::spriteFixture;

namespace {

// One texture coordinate pair, used to list the expected value at each corner.
struct UV {
    float u, v;
};

// The corners are given in the order bottom-left, bottom-right, top-left, top-right.
void expectCorners(const ccV3F_C4B_T2F_Quad& q, UV bl, UV br, UV tl, UV tr) {
    EXPECT_FLOAT_EQ(q.bl.texCoords.u, bl.u);
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, bl.v);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, br.u);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, br.v);
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, tl.u);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, tl.v);
    EXPECT_FLOAT_EQ(q.tr.texCoords.u, tr.u);
    EXPECT_FLOAT_EQ(q.tr.texCoords.v, tr.v);
}

void expectVertex(const ccV3F_C4B_T2F& v, float x, float y) {
    EXPECT_FLOAT_EQ(v.vertices.x, x);
    EXPECT_FLOAT_EQ(v.vertices.y, y);
    // Sprite quads are flat, so z must stay zero.
    EXPECT_FLOAT_EQ(v.vertices.z, 0.0f);
}

void expectColour(const ccV3F_C4B_T2F_Quad& q, Rgba c) {
    for (const ccV3F_C4B_T2F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
        // The extra parentheses keep the braced initialiser's commas from splitting the macro's
        // arguments.
        EXPECT_EQ((Rgba{v->colors.r, v->colors.g, v->colors.b, v->colors.a}), c);
    }
}

class SpriteGeometryTest : public tarra_test::SpriteTest {
protected:
    void TearDown() override {
        // These textures are made with new and never enter the cache, so the fixture holds their
        // only reference and must release each one.
        for (CCTexture2D* t : textures) t->release();
        SpriteTest::TearDown();
    }
    // A straight-alpha texture of that pixel size.
    CCTexture2D* texture(unsigned int w, unsigned int h) {
        // Every byte is 255, giving an opaque white texture with straight alpha.
        std::vector<unsigned char> pixels(size_t(w) * h * 4, 255);
        CCTexture2D* t = new CCTexture2D();
        // The content size is set to the pixel size, so a sprite on this texture has the texture's
        // pixel size as its content size.
        EXPECT_TRUE(t->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, w, h, CCSize(w, h)));
        textures.push_back(t);
        return t;
    }
    std::vector<CCTexture2D*> textures;
};

TEST_F(SpriteGeometryTest, AWholeTextureAndItsMirror) {
    CCSprite* sprite = CCSprite::createWithTexture(texture(64, 32));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(64, 32)));
    EXPECT_TRUE(sprite->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    ccV3F_C4B_T2F_Quad q = sprite->getQuad();
    expectVertex(q.bl, 0, 0);
    expectVertex(q.br, 64, 0);
    expectVertex(q.tl, 0, 32);
    expectVertex(q.tr, 64, 32);
    // v runs downward here: the bottom corners read v 1 and the top corners v 0.
    expectCorners(q, {0, 1}, {1, 1}, {0, 0}, {1, 0});

    sprite->setFlipX(true);
    q = sprite->getQuad();
    // Flip X swaps u along each row but leaves the vertices where they were.
    expectCorners(q, {1, 1}, {0, 1}, {1, 0}, {0, 0});
    expectVertex(q.br, 64, 0);
}

TEST_F(SpriteGeometryTest, ATrimmedFrameSitsAtItsOffset) {
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture(128, 256), CCRect(10, 20, 30, 40), false,
                                                            CCPoint(2, -3), CCSize(50, 60));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(50, 60)));
    // Offset position = (original size - rect size) / 2 + offset. For x that is (50 - 30) / 2 + 2
    // = 12, and for y (60 - 40) / 2 - 3 = 7.
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(12, 7)));
    expectVertex(sprite->getQuad().bl, 12, 7);
    // The top-right vertex is the offset position plus the rect size: (12 + 30, 7 + 40).
    expectVertex(sprite->getQuad().tr, 42, 47);

    sprite->setFlipX(true);
    // Flip X negates the x offset: 10 - 2 = 8. Flip Y then negates the y offset: 10 + 3 = 13.
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(8, 7)));
    sprite->setFlipY(true);
    EXPECT_TRUE(sprite->getOffsetPosition().equals(CCPoint(8, 13)));
}

TEST_F(SpriteGeometryTest, ARotatedFrameReadsItsTexelsTurned) {
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture(128, 256), CCRect(10, 20, 30, 40), true,
                                                            CCPointZero, CCSize(30, 40));
    CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
    // A rotated frame covers its texels with width and height swapped. u runs from 10 to 10 + 40 =
    // 50 over 128, and v from 20 to 20 + 30 = 50 over 256.
    const float left = 10 / 128.f, right = 50 / 128.f, top = 20 / 256.f, bottom = 50 / 256.f;
    expectCorners(sprite->getQuad(), {left, top}, {left, bottom}, {right, top}, {right, bottom});
    // The vertices keep the unrotated 30x40 size.
    expectVertex(sprite->getQuad().tr, 30, 40);

    // Flip X swaps top and bottom of a rotated frame, flip Y its left and right.
    sprite->setFlipX(true);
    expectCorners(sprite->getQuad(), {left, bottom}, {left, top}, {right, bottom}, {right, top});
    sprite->setFlipX(false);
    sprite->setFlipY(true);
    expectCorners(sprite->getQuad(), {right, top}, {right, bottom}, {left, top}, {left, bottom});
}

TEST_F(SpriteGeometryTest, ColourIsPremultipliedByOpacityWhenAsked) {
    CCSprite* sprite = CCSprite::createWithTexture(texture(8, 8));
    // A straight-alpha texture blends by source alpha and keeps the colour as set.
    EXPECT_EQ(sprite->getBlendFunc().src, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(sprite->getBlendFunc().dst, GLenum(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_FALSE(sprite->isOpacityModifyRGB());
    sprite->setColor(ccc3(255, 128, 0));
    sprite->setOpacity(128);
    // Without opacity-modify-RGB only alpha carries the 128. With it, each colour channel is also
    // scaled by 128/255: 255 to 128 and 128 to 64.
    expectColour(sprite->getQuad(), {255, 128, 0, 128});
    sprite->setOpacityModifyRGB(true);
    expectColour(sprite->getQuad(), {128, 64, 0, 128});

    CCTexture2D* png = CCTextureCache::sharedTextureCache()->addImage(spriteFixture("sheet.png").c_str());
    // The cached PNG must be premultiplied for what follows to hold. A premultiplied texture makes
    // the sprite use GL_ONE as the source factor and modify RGB by opacity.
    ASSERT_TRUE(png->hasPremultipliedAlpha());
    CCSprite* premultiplied = CCSprite::createWithTexture(png);
    EXPECT_EQ(premultiplied->getBlendFunc().src, GLenum(GL_ONE));
    EXPECT_TRUE(premultiplied->isOpacityModifyRGB());
}

TEST_F(SpriteGeometryTest, NoTextureMeansTheSharedWhiteOne) {
    CCSprite* empty = CCSprite::create();
    ASSERT_NE(empty, nullptr);
    // The white texture is looked up by its key in the shared cache. Every empty sprite, including
    // the second one below, must share that single instance.
    CCTexture2D* white = CCTextureCache::sharedTextureCache()->textureForKey(kCCSpriteWhiteTextureKey);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(empty->getTexture(), white);
    EXPECT_EQ(white->getPixelsWide(), 2u);
    EXPECT_TRUE(empty->getTextureRect().equals(CCRectZero));
    EXPECT_TRUE(empty->getContentSize().equals(CCSizeZero));
    EXPECT_EQ(CCSprite::create()->getTexture(), white);

    // A null texture, a null frame or a missing file makes the factories return null instead of an
    // empty sprite.
    EXPECT_EQ(CCSprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(CCSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(CCSprite::create("no such image.png"), nullptr);
}

TEST_F(SpriteGeometryTest, DisplayFramesRoundTrip) {
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
        spriteFixture("sheet2.plist").c_str());
    CCSpriteFrame* trimmed = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("trimmed.png");
    CCSprite* sprite = CCSprite::createWithSpriteFrameName("quad.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));

    sprite->setDisplayFrame(trimmed);
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    // The shown frame is compared field by field against the trimmed frame, not by pointer.
    CCSpriteFrame* shown = sprite->displayFrame();
    EXPECT_TRUE(shown->getRect().equals(trimmed->getRect()));
    EXPECT_TRUE(shown->getOffset().equals(trimmed->getOffset()));
    EXPECT_TRUE(shown->getOriginalSize().equals(trimmed->getOriginalSize()));
    EXPECT_EQ(shown->getTexture(), trimmed->getTexture());

    // Unknown names and frame indices change nothing and say so.
    const std::string log = tarra_test::capturedLog([&] {
        EXPECT_EQ(CCSprite::createWithSpriteFrameName("unknown.png"), nullptr);
        sprite->setDisplayFrameWithAnimationName("no animation", 0);
        // An animation with no frames, so index 3 lies out of range.
        CCAnimationCache::sharedAnimationCache()->addAnimation(CCAnimation::create(), "empty");
        sprite->setDisplayFrameWithAnimationName("empty", 3);
    });
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));
    EXPECT_NE(log.find("unknown.png"), std::string::npos) << log;
    EXPECT_NE(log.find("\"empty\" has no frame 3"), std::string::npos) << log;
}

class BatchedSpriteTest : public SpriteGeometryTest {
protected:
    void SetUp() override {
        SpriteGeometryTest::SetUp();
        // The batch node is created with new, so TearDown must release it.
        batch = new CCSpriteBatchNode();
        ASSERT_TRUE(batch->initWithTexture(texture(64, 64), 0));
    }
    void TearDown() override {
        batch->release();
        SpriteGeometryTest::TearDown();
    }
    ccV3F_C4B_T2F_Quad atlasQuad(CCSprite* s) {
        // The sprite's atlas index selects its quad in the atlas's quad array.
        return batch->getTextureAtlas()->getQuads()[s->getAtlasIndex()];
    }
    CCSpriteBatchNode* batch = nullptr;
};

TEST_F(BatchedSpriteTest, ChildrenFollowTheirParentAndHideWithIt) {
    CCSprite* parent =
        CCSprite::createWithTexture(batch->getTextureAtlas()->getTexture(), CCRect(0, 0, 10, 10));
    CCSprite* child = CCSprite::createWithTexture(batch->getTextureAtlas()->getTexture(), CCRect(0, 0, 4, 4));
    parent->setAnchorPoint(CCPointZero);
    child->setAnchorPoint(CCPointZero);
    parent->setPosition(CCPoint(100, 0));
    child->setPosition(CCPoint(5, 5));
    batch->addChild(parent);
    parent->addChild(child);
    // A child of a batched sprite also takes a quad, giving two quads for two sprites.
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2u);

    // updateTransform writes sprites' quads into the atlas in batch space. The child lands at
    // parent (100, 0) plus child (5, 5).
    batch->updateTransform();
    expectVertex(atlasQuad(child).bl, 105, 5);
    expectVertex(atlasQuad(child).tr, 109, 9);
    EXPECT_FALSE(child->isDirty());

    parent->setPosition(CCPoint(200, 0));
    // Moving the parent marks the child dirty, so the next update rewrites the child's quad too.
    EXPECT_TRUE(child->isDirty());
    batch->updateTransform();
    expectVertex(atlasQuad(child).bl, 205, 5);

    parent->setVisible(false);
    batch->updateTransform();
    // A hidden sprite, and every child of a hidden parent, gets a zero quad in the atlas.
    expectVertex(atlasQuad(parent).tr, 0, 0);
    expectVertex(atlasQuad(child).tr, 0, 0);
    parent->setVisible(true);
    batch->updateTransform();
    // Once visible again the quad is restored: 209 = 200 + 5 + 4.
    expectVertex(atlasQuad(child).tr, 209, 9);

    // A colour change goes straight into the atlas.
    child->setOpacity(0);
    // Opacity reaches the atlas at once, without waiting for updateTransform.
    EXPECT_EQ(atlasQuad(child).bl.colors.a, 0);

    // Leaving the batch gives back the self-render quad.
    parent->removeChild(child, true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1u);
    EXPECT_EQ(child->getBatchNode(), nullptr);
    EXPECT_EQ(child->getAtlasIndex(), kCCSpriteIndexNotInitialized);
    // The removed child gets back its own quad in local space, 4x4 from the origin.
    expectVertex(child->getQuad().tr, 4, 4);
}

TEST_F(BatchedSpriteTest, ForeignChildrenTakeNoQuads) {
    CCSprite* parent =
        CCSprite::createWithTexture(batch->getTextureAtlas()->getTexture(), CCRect(0, 0, 10, 10));
    CCSprite* stranger =
        CCSprite::createWithTexture(batch->getTextureAtlas()->getTexture(), CCRect(0, 0, 4, 4));
    batch->addChild(parent);
    batch->addChild(stranger);
    const std::string log = tarra_test::capturedLog([&] {
        // Both a batched sprite and the batch node refuse non-sprite children, and each refusal is
        // logged.
        parent->addChild(CCNode::create());
        batch->addChild(CCNode::create());
    });
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_NE(log.find("only sprites"), std::string::npos) << log;

    // A sprite that is not its child cannot take another sprite's quad out of the atlas.
    parent->removeChild(stranger, true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2u);
    EXPECT_EQ(stranger->getBatchNode(), batch);
}

}  // namespace
