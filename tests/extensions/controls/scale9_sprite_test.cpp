// Nine-slice sprite: piece geometry for sizes and insets, rebuild rules, colour handling, rotated
// frames, and a stretched sprite drawn to the screen.
#include <gtest/gtest.h>

#include "ControlTest.h"
#include "controls/CCScale9Sprite.h"
#include "sprites/CCSpriteBatchNode.h"
#include "sprites/CCSpriteFrame.h"

namespace control_test {
namespace {

// The values are the tags of the batch node's children, so their order must match the sprite's
// tagging.
enum Piece { kCentre = 0, kTop, kLeft, kRight, kBottom, kTopRight, kTopLeft, kBottomRight, kBottomLeft };

tarra::CCSprite* piece(CCScale9Sprite* sprite, Piece which) {
    // Looks a piece up by tag among the batch node's children.
    return static_cast<tarra::CCSprite*>(sprite->getBatchNode()->getChildByTag(which));
}

class Scale9Test : public ControlTest {
protected:
    // 30 x 30: the top-left third yellow, the other corners red, the edges green, the centre blue.
    static tarra::CCTexture2D* gridTexture() {
        const int n = 30;
        std::vector<unsigned char> pixels(n * n * 4);
        for (int row = 0; row < n; ++row) {
            for (int col = 0; col < n; ++col) {
                // The image is split into 10-pixel blocks, with r counted from data row 0. Yellow
                // is red plus green on block (0, 0), which lets the drawing test see whether that
                // block ends up at the top.
                const int r = row / 10, c = col / 10;
                unsigned char* p = &pixels[size_t(row * n + col) * 4];
                const bool corner = r != 1 && c != 1;
                const bool centre = r == 1 && c == 1;
                p[0] = corner ? 255 : 0;
                p[1] = (corner && r == 0 && c == 0) || (!corner && !centre) ? 255 : 0;
                p[2] = centre ? 255 : 0;
                p[3] = 255;
            }
        }
        auto* texture = new tarra::CCTexture2D();
        texture->initWithData(pixels.data(), tarra::kCCTexture2DPixelFormat_RGBA8888, n, n, CCSize(n, n));
        texture->autorelease();
        return texture;
    }

    // The frame covers the whole 30 x 30 texture. The default empty insets give the thirds shown
    // in the cases below.
    static CCScale9Sprite* make(CCRect insets = CCRect()) {
        return CCScale9Sprite::createWithSpriteFrame(
            tarra::CCSpriteFrame::createWithTexture(gridTexture(), CCRect(0, 0, 30, 30)), insets);
    }
};

TEST_F(Scale9Test, PieceGeometryForSizesAndInsets) {
    struct Case {
        const char* name;
        CCRect insets;
        CCSize size;
        float hScale, vScale;
        CCPoint centre, bottomRight, topLeft, topRight, left, top;
    };
    // Default thirds have 10-point caps, so at 90 x 60 the centre stretches (90-20)/10 = 7 and
    // (60-20)/10 = 4, the right column starts at 80 and the top row at 50. With insets
    // (5,10,20,10) at 50 x 40, the caps are 5 and 10, the scales (50-10)/20 = 2 and (40-20)/10 =
    // 2, and the right edge starts at 45. At 10 x 10 the scales are (10-20)/10 = -1.
    const Case cases[] = {
        {"default thirds",
         CCRect(),
         CCSize(90, 60),
         7,
         4,
         {10, 10},
         {80, 0},
         {0, 50},
         {80, 50},
         {0, 10},
         {10, 50}},
        {"unequal insets",
         CCRect(5, 10, 20, 10),
         CCSize(50, 40),
         2,
         2,
         {5, 10},
         {45, 0},
         {0, 30},
         {45, 30},
         {0, 10},
         {5, 30}},
        {"original size",
         CCRect(),
         CCSize(30, 30),
         1,
         1,
         {10, 10},
         {20, 0},
         {0, 20},
         {20, 20},
         {0, 10},
         {10, 20}},
        {"smaller than the caps",
         CCRect(),
         CCSize(10, 10),
         -1,
         -1,
         {10, 10},
         {0, 0},
         {0, 0},
         {0, 0},
         {0, 10},
         {10, 0}},
        // Insets leaving no centre column: nothing stretches, the right caps still end at the edge.
        {"no centre column",
         CCRect(15, 10, 0, 10),
         CCSize(60, 30),
         0,
         1,
         {15, 10},
         {45, 0},
         {0, 20},
         {45, 20},
         {0, 10},
         {15, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCScale9Sprite* sprite = make(c.insets);
        ASSERT_NE(sprite, nullptr);
        sprite->setPreferredSize(c.size);
        sprite->visit();
        EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleX(), c.hScale);
        EXPECT_FLOAT_EQ(piece(sprite, kCentre)->getScaleY(), c.vScale);
        EXPECT_GEOM_EQ(piece(sprite, kCentre)->getPosition(), c.centre);
        EXPECT_GEOM_EQ(piece(sprite, kBottomLeft)->getPosition(), CCPoint(0, 0));
        EXPECT_GEOM_EQ(piece(sprite, kBottomRight)->getPosition(), c.bottomRight);
        EXPECT_GEOM_EQ(piece(sprite, kTopLeft)->getPosition(), c.topLeft);
        EXPECT_GEOM_EQ(piece(sprite, kTopRight)->getPosition(), c.topRight);
        EXPECT_GEOM_EQ(piece(sprite, kLeft)->getPosition(), c.left);
        EXPECT_GEOM_EQ(piece(sprite, kTop)->getPosition(), c.top);
        EXPECT_FLOAT_EQ(piece(sprite, kLeft)->getScaleY(), c.vScale);
        EXPECT_FLOAT_EQ(piece(sprite, kTop)->getScaleX(), c.hScale);
    }
}

TEST_F(Scale9Test, SourceRectanglesCountRowsFromTheTop) {
    // The inset y is measured from the image's top row: the top piece starts at y 0, and the
    // bottom-right piece at (25, 20) is 5 wide and 10 high.
    CCScale9Sprite* sprite = make(CCRect(5, 10, 20, 10));
    EXPECT_GEOM_EQ(piece(sprite, kTop)->getTextureRect(), CCRect(5, 0, 20, 10));
    EXPECT_GEOM_EQ(piece(sprite, kBottomRight)->getTextureRect(), CCRect(25, 20, 5, 10));
    EXPECT_GEOM_EQ(piece(sprite, kLeft)->getTextureRect(), CCRect(0, 10, 5, 10));
}

TEST_F(Scale9Test, RotatedFramesPlaceEachPieceAQuarterTurnRoundAndCopiesAreNotRotated) {
    // A 30 x 30 source stored rotated at (40, 0) of a 128 x 64 sheet.
    auto* frame =
        tarra::CCSpriteFrame::createWithTexture(solidTexture(128, 64, {255, 255, 255, 255}),
                                                CCRect(40, 0, 30, 30), true, CCPoint(0, 0), CCSize(30, 30));
    CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrame(frame, CCRect(5, 10, 20, 10));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isSpriteFrameRotated());
    // (x, y, w, h) starts at (rect x + rect height - y - h, rect y + x).
    tarra::CCSprite* top = piece(sprite, kTop);  // (5, 0, 20, 10)
    EXPECT_TRUE(top->isTextureRectRotated());
    // For the top piece (5, 0, 20, 10): x = 40 + 30 - 0 - 10 = 60 and y = 0 + 5 = 5.
    EXPECT_NEAR(top->getTextureRect().origin.x, 40 + 30 - 0 - 10, 1e-3);
    EXPECT_NEAR(top->getTextureRect().origin.y, 0 + 5, 1e-3);

    CCScale9Sprite* copy = sprite->resizableSpriteWithCapInsets(CCRect(1, 1, 28, 28));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isSpriteFrameRotated());
    EXPECT_FALSE(piece(copy, kCentre)->isTextureRectRotated());
    // The copy's centre is the new insets offset by the frame's origin (40, 0) with no quarter
    // turn, giving (41, 1, 28, 28).
    EXPECT_GEOM_EQ(piece(copy, kCentre)->getTextureRect(), CCRect(41, 1, 28, 28));
    // The original keeps its own pieces.
    EXPECT_EQ(piece(sprite, kTop), top);
}

TEST_F(Scale9Test, RebuildsKeepSizeAndColourAndDropUserChildren) {
    CCScale9Sprite* sprite = make();
    sprite->setPreferredSize(CCSize(100, 50));
    sprite->addChild(tarra::CCNode::create());
    sprite->setColor(tarra::ccc3(10, 20, 30));
    sprite->setOpacity(99);
    // Changing the insets rebuilds the sprite. User children are dropped, the content size stays
    // 100 x 50, and the preferred size falls back to the image's 30 x 30. Colour and opacity carry
    // over to the new pieces.
    sprite->setCapInsets(CCRect(2, 2, 26, 26));
    EXPECT_EQ(sprite->getChildrenCount(), 1u);  // only the batch node
    EXPECT_GEOM_EQ(sprite->getContentSize(), CCSize(100, 50));
    EXPECT_GEOM_EQ(sprite->getPreferredSize(), CCSize(30, 30));
    EXPECT_TRUE(tarra::ccc3BEqual(piece(sprite, kCentre)->getColor(), tarra::ccc3(10, 20, 30)));
    EXPECT_EQ(piece(sprite, kTopLeft)->getOpacity(), 99);

    // Per-side insets, then all back to 0: the default thirds again.
    sprite->setInsetLeft(4);
    // Only the left inset is set, so the other sides are 0: the width is 30 - 4 = 26 and the
    // height is the full 30.
    EXPECT_GEOM_EQ(sprite->getCapInsets(), CCRect(4, 0, 26, 30));
    sprite->setInsetLeft(0);
    // With every side back at 0, the sprite returns to the default thirds, and the centre becomes
    // (10, 10, 10, 10).
    EXPECT_GEOM_EQ(piece(sprite, kCentre)->getTextureRect(), CCRect(10, 10, 10, 10));
}

TEST_F(Scale9Test, AnEmptySpriteIgnoresColourAndOpacity) {
    CCScale9Sprite* sprite = CCScale9Sprite::create();
    ASSERT_NE(sprite, nullptr);
    // With no image, the colour is not kept. Once a frame is set, the pieces are still white.
    sprite->setColor(tarra::ccc3(1, 2, 3));
    EXPECT_TRUE(tarra::ccc3BEqual(sprite->getColor(), tarra::ccWHITE));
    sprite->setSpriteFrame(tarra::CCSpriteFrame::createWithTexture(gridTexture(), CCRect(0, 0, 30, 30)));
    EXPECT_TRUE(tarra::ccc3BEqual(piece(sprite, kCentre)->getColor(), tarra::ccWHITE));
    sprite->setCapInsets(CCRect(1, 1, 1, 1));  // harmless without and with an image
    sprite->visit();
}

TEST_F(Scale9Test, MissingImagesGiveNullAndALogLine) {
    std::string log =
        capturedLog([] { EXPECT_EQ(CCScale9Sprite::createWithSpriteFrameName("missing.png"), nullptr); });
    EXPECT_NE(log.find("Could not allocate CCScale9Sprite()"), std::string::npos);
    log = capturedLog([] { EXPECT_EQ(CCScale9Sprite::create("no/such/image.png"), nullptr); });
    EXPECT_NE(log.find("no/such/image.png"), std::string::npos);
}

TEST_F(Scale9Test, StretchedSpriteKeepsCornersAndStretchesEdges) {
    CCScale9Sprite* sprite = make();
    // With anchor (0, 0) at (100, 100), the sprite covers x 100..190 and y 100..160, with 10-point
    // corners.
    sprite->setPreferredSize(CCSize(90, 60));
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setPosition(CCPoint(100, 100));
    sprite->visit();
    const tarra_test::Rgba red{255, 0, 0, 255}, yellow{255, 255, 0, 255}, green{0, 255, 0, 255},
        blue{0, 0, 255, 255};
    EXPECT_TRUE(pixelNear(105, 105, red));     // bottom-left corner
    // Yellow here shows that data row 0 is drawn at the top of the sprite.
    EXPECT_TRUE(pixelNear(105, 155, yellow));  // top-left corner, upright
    EXPECT_TRUE(pixelNear(185, 155, red));     // top-right corner
    EXPECT_TRUE(pixelNear(185, 105, red));     // bottom-right corner
    EXPECT_TRUE(pixelNear(145, 105, green));   // bottom edge, stretched 7x
    EXPECT_TRUE(pixelNear(105, 130, green));   // left edge, stretched 4x
    EXPECT_TRUE(pixelNear(145, 130, blue));    // centre
    EXPECT_TRUE(pixelNear(115, 115, blue));    // centre begins right after the 10-point caps
    // x 195 lies beyond the right edge at 190, so nothing is drawn there.
    EXPECT_TRUE(pixelNear(195, 130, tarra_test::colors::kNone));
}

}  // namespace
}  // namespace control_test
