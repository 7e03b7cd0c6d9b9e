/*
 * Checks how sprite frames convert between pixels and points. The conversion divides or multiplies
 * by the content scale factor that the test helper has set at the moment of the call. Copies are
 * checked to keep their pixel values and to derive their points again. A frame named by a file is
 * checked to return the texture held in the shared cache. Retain counts show that a frame holds
 * exactly one reference to its texture, however often that texture is set.
 */
#include <gtest/gtest.h>

#include "SpriteTest.h"
#include "renderer/CCTexture2D.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCSpriteFrame.h"

using namespace tarra;
using tarra_test::spriteFixture;

namespace {

class SpriteFrameTest : public tarra_test::SpriteTest {
protected:
    CCTexture2D* sheetTexture() {
        return CCTextureCache::sharedTextureCache()->addImage(spriteFixture("sheet.png").c_str());
    }
};

TEST_F(SpriteFrameTest, PixelValuesBecomePointsWithTheFactorOfTheMoment) {
    tarra_test::ContentScale::set(2.0f);
    // With factor 2, the pixel rect 64x32 becomes 32x16 points, the offset (4, -2) becomes (2, -1)
    // and the original size 80x40 becomes 40x20. The true argument marks the frame as rotated.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(sheetTexture(), CCRect(0, 0, 64, 32), true,
                                                            CCPoint(4, -2), CCSize(80, 40));
    EXPECT_TRUE(frame->getRect().equals(CCRect(0, 0, 32, 16)));
    EXPECT_TRUE(frame->getOffset().equals(CCPoint(2, -1)));
    EXPECT_TRUE(frame->getOriginalSize().equals(CCSize(40, 20)));

    // A copy keeps the pixels and derives its points with the factor current when copying.
    tarra_test::ContentScale::set(1.0f);
    // The test releases the copy itself. With factor 1, the same 64x32 pixel rect reads back
    // unchanged as points.
    CCSpriteFrame* copy = static_cast<CCSpriteFrame*>(frame->copy());
    EXPECT_TRUE(copy->getRectInPixels().equals(CCRect(0, 0, 64, 32)));
    EXPECT_TRUE(copy->getRect().equals(CCRect(0, 0, 64, 32)));
    EXPECT_TRUE(copy->getOffset().equals(CCPoint(4, -2)));
    EXPECT_TRUE(copy->isRotated());
    copy->release();
}

TEST_F(SpriteFrameTest, ThePointFormIsUntrimmedAndUnrotated) {
    tarra_test::ContentScale::set(2.0f);
    // Points (1, 2, 3, 4) times factor 2 give pixels (2, 4, 6, 8). The original size stays in
    // points, equal to the rect's own 3x4.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(sheetTexture(), CCRect(1, 2, 3, 4));
    EXPECT_TRUE(frame->getRectInPixels().equals(CCRect(2, 4, 6, 8)));
    EXPECT_TRUE(frame->getOffset().equals(CCPointZero));
    EXPECT_FALSE(frame->isRotated());
    EXPECT_TRUE(frame->getOriginalSize().equals(CCSize(3, 4)));
}

TEST_F(SpriteFrameTest, AFileNamedFrameAsksTheTextureCacheEveryTime) {
    CCSpriteFrame* named = CCSpriteFrame::create(spriteFixture("sheet.png").c_str(), CCRect(0, 0, 8, 8));
    EXPECT_EQ(named->getTexture(), sheetTexture());
    EXPECT_EQ(named->getTexture(), sheetTexture());

    // With a null texture and no file name, getTexture has nothing to fall back on and returns
    // null.
    CCSpriteFrame* nothing = CCSpriteFrame::createWithTexture(nullptr, CCRect(0, 0, 8, 8));
    EXPECT_EQ(nothing->getTexture(), nullptr);
}

TEST_F(SpriteFrameTest, TextureReferencesAreCountedOnce) {
    CCTexture2D* texture = sheetTexture();
    // Counts are compared against base rather than a fixed number because the texture cache also
    // holds a reference.
    const unsigned int base = texture->retainCount();
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 8, 8));
    EXPECT_EQ(texture->retainCount(), base + 1);
    // Setting the texture the frame already holds must not add a second retain.
    frame->setTexture(texture);
    EXPECT_EQ(texture->retainCount(), base + 1);

    CCSpriteFrame* copy = static_cast<CCSpriteFrame*>(frame->copy());
    EXPECT_EQ(copy->getTexture(), texture);
    EXPECT_EQ(texture->retainCount(), base + 2);
    copy->release();
    // The copy's release drops its reference, and clearing the texture drops the frame's, bringing
    // the count back to base.
    frame->setTexture(nullptr);
    EXPECT_EQ(texture->retainCount(), base);
}

}  // namespace
