/*
 * Draws sprites in the sprite fixture's GL context and reads colours back from the framebuffer to
 * check what was drawn. SetUp loads the frames into the shared frame cache. The placed helper
 * positions and scales a sprite and draw clears the buffer and visits it. After each draw, chosen
 * pixels are compared with pixelNear. Cases cover the upright image, flips, a trimmed frame inside
 * its full size, a rotated frame, tint and opacity, and a swapped display frame.
 */
#include <gtest/gtest.h>

#include "SpriteTest.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;
using tarra_test::Rgba;
using tarra_test::spriteFixture;

namespace {

const Rgba kClear = {0, 0, 0, 0};
const Rgba kRed = {255, 0, 0, 255}, kGreen = {0, 255, 0, 255}, kBlue = {0, 0, 255, 255};
const Rgba kWhite = {255, 255, 255, 255}, kMagenta = {255, 0, 255, 255}, kCyan = {0, 255, 255, 255};
const Rgba kYellow = {255, 255, 0, 255}, kGrey = {128, 128, 128, 255};

// Each case draws one sprite scaled by 4 with its lower-left corner at (100, 100) and reads
// chosen pixels; sheet2.plist holds the quadrant, trimmed and rotated frames of sheet.png.
class SpritePixelTest : public tarra_test::SpriteTest {
protected:
    // The frames must be in the shared cache before createWithSpriteFrameName can find them by
    // name.
    void SetUp() override {
        SpriteTest::SetUp();
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            spriteFixture("sheet2.plist").c_str());
    }
    // Anchor zero makes the position the lower-left corner. A 16x16 frame therefore covers (100,
    // 100) to (164, 164) at scale 4.
    CCSprite* placed(const char* frameName) {
        CCSprite* sprite = CCSprite::createWithSpriteFrameName(frameName);
        // EXPECT is used instead of ASSERT, which cannot return from a function that returns a
        // pointer. A missing frame fails the case and yields null.
        EXPECT_NE(sprite, nullptr);
        if (!sprite) return nullptr;
        sprite->setAnchorPoint(CCPointZero);
        sprite->setPosition(CCPoint(100, 100));
        sprite->setScale(4);
        return sprite;
    }
    static void draw(CCSprite* sprite) {
        // Clearing first keeps pixels from an earlier draw in the same case from being read as
        // this one.
        glClear(GL_COLOR_BUFFER_BIT);
        sprite->visit();
    }
    // The centres of the four 32x32 quadrants of a 16x16 frame drawn at 4x.
    void expectQuadrants(Rgba topLeft, Rgba topRight, Rgba bottomLeft, Rgba bottomRight) {
        // Quadrant centres lie 16 pixels in from the edges: 100 + 16 = 116 and 100 + 48 = 148.
        EXPECT_TRUE(pixelNear(116, 148, topLeft));
        EXPECT_TRUE(pixelNear(148, 148, topRight));
        EXPECT_TRUE(pixelNear(116, 116, bottomLeft));
        EXPECT_TRUE(pixelNear(148, 116, bottomRight));
    }
};

TEST_F(SpritePixelTest, AFrameNameShowsItsImageUpright) {
    CCSprite* sprite = placed("quad.png");
    draw(sprite);
    expectQuadrants(kRed, kGreen, kBlue, kWhite);
    // Points just outside the 64x64 square, below-left at 98 and above-right at 166, must stay
    // clear.
    EXPECT_TRUE(pixelNear(98, 98, kClear));
    EXPECT_TRUE(pixelNear(166, 166, kClear));
}

TEST_F(SpritePixelTest, FlipsMirrorTheImageInPlace) {
    CCSprite* sprite = placed("quad.png");
    sprite->setFlipX(true);
    draw(sprite);
    // Flip X swaps the left and right columns. Adding flip Y then swaps the rows too, so each
    // corner shows the diagonally opposite quadrant.
    expectQuadrants(kGreen, kRed, kWhite, kBlue);
    sprite->setFlipY(true);
    draw(sprite);
    expectQuadrants(kWhite, kBlue, kGreen, kRed);
}

TEST_F(SpritePixelTest, ATrimmedFrameIsDrawnAtItsOffsetInsideItsFullSize) {
    // 20x12 image, 16x8 rect offset (1, -1): the rect spans (3, 1)-(19, 9), i.e. (112, 104)-(176, 136).
    CCSprite* sprite = placed("trimmed.png");
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(20, 12)));
    draw(sprite);
    // Inside the rect the upper part is green and the lower part blue, checked near both its left
    // and right ends.
    EXPECT_TRUE(pixelNear(144, 130, kGreen));
    EXPECT_TRUE(pixelNear(144, 110, kBlue));
    EXPECT_TRUE(pixelNear(118, 108, kBlue));
    EXPECT_TRUE(pixelNear(170, 130, kGreen));
    // The three points just left of x 112, below y 104 and right of x 176 fall outside the rect
    // and must be clear.
    EXPECT_TRUE(pixelNear(108, 120, kClear));
    EXPECT_TRUE(pixelNear(144, 101, kClear));
    EXPECT_TRUE(pixelNear(179, 120, kClear));
}

TEST_F(SpritePixelTest, ARotatedFrameIsShownUpright) {
    // 16x32 image at 4x: 64x128 from (100, 100).
    CCSprite* sprite = placed("rotated.png");
    draw(sprite);
    // The top row is checked at 212 = 100 + 112 and the bottom row at 132 = 100 + 32. The columns
    // are at 116 and 148, as for the quadrants.
    EXPECT_TRUE(pixelNear(116, 212, kMagenta));
    EXPECT_TRUE(pixelNear(148, 212, kCyan));
    EXPECT_TRUE(pixelNear(116, 132, kYellow));
    EXPECT_TRUE(pixelNear(148, 132, kGrey));

    // Flipped horizontally the columns trade places.
    sprite->setFlipX(true);
    draw(sprite);
    EXPECT_TRUE(pixelNear(116, 212, kCyan));
    EXPECT_TRUE(pixelNear(148, 132, kYellow));
}

TEST_F(SpritePixelTest, ColourAndOpacityTintTheTexture) {
    CCSprite* sprite = placed("quad.png");
    sprite->setColor(ccc3(255, 128, 0));
    draw(sprite);
    // The tint multiplies each texel by (255, 128, 0): red stays red, green becomes (0, 128, 0),
    // blue becomes black and white becomes the tint itself.
    expectQuadrants(kRed, {0, 128, 0, 255}, {0, 0, 0, 255}, {255, 128, 0, 255});

    // Premultiplied: colour times opacity, blended over transparent black.
    sprite->setOpacity(128);
    draw(sprite);
    // The white quadrant tinted (255, 128, 0) at opacity 128 scales every channel by about one
    // half.
    EXPECT_TRUE(pixelNear(148, 116, {128, 64, 0, 128}));
}

TEST_F(SpritePixelTest, AChangedDisplayFrameIsWhatIsDrawn) {
    CCSprite* sprite = placed("trimmed.png");
    // The cached quad frame replaces the trimmed one, so the untrimmed quadrant image is what
    // appears.
    sprite->setDisplayFrame(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("quad.png"));
    draw(sprite);
    expectQuadrants(kRed, kGreen, kBlue, kWhite);
}

}  // namespace
