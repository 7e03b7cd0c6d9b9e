// The menu's endless cloud row and the scroll node that moves and wraps it.
#include "CCParallaxScrollNode.h"
#include "CCParallaxScrollOffset.h"
#include "GameTest.h"
#include "base/CCArray.h"
#include "sprites/CCSprite.h"

using namespace tarra;
using tarravel::CCParallaxScrollNode;

namespace {

class ParallaxTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        node = CCParallaxScrollNode::create();
        for (CCSprite*& cloud : clouds) cloud = CCSprite::create("textures/clouds.png");
        w = clouds[0]->getContentSize().width;
        // The child list is variadic and ends at a null CCNode*; the three clouds are laid side by
        // side, each starting one point before the last one's right edge.
        node->addInfiniteScrollXWithZ(1, CCPoint(0.5f, 0.1f), CCPoint(0, 500), clouds[0], clouds[1],
                                      clouds[2], static_cast<CCNode*>(nullptr));
    }

    // The scroll node owns the clouds as children and keeps one offset record per child in
    // getScrollOffsets().
    CCParallaxScrollNode* node = nullptr;
    CCSprite* clouds[3] = {};
    float w = 0;
};

TEST_F(ParallaxTest, CloudsOverlapByOnePointAndMoveLeftAtEightPointsPerSecond) {
    ASSERT_GT(w, 0);
    EXPECT_FLOAT_EQ(clouds[0]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(clouds[1]->getPositionX(), w - 1);
    EXPECT_FLOAT_EQ(clouds[2]->getPositionX(), 2 * w - 2);
    auto* record = static_cast<tarravel::CCParallaxScrollOffset*>(node->getScrollOffsets()->objectAtIndex(0));
    // The record's x offset is the length of the whole row, 3w − 3, which is how far a wrapping
    // cloud jumps.
    EXPECT_FLOAT_EQ(record->getScrollOffset().x, 3 * w - 3);

    // The numbers in these tests fit a move of velocity × ratio × 32 × seconds: −0.5 × 0.5 × 32 ×
    // 1 s gives −8 points.
    node->updateWithVelocity(CCPoint(-0.5f, 0), 1.0f);
    EXPECT_FLOAT_EQ(clouds[0]->getPositionX(), -8);
    EXPECT_FLOAT_EQ(clouds[0]->getPositionY(), 500);

    node->updateWithVelocity(CCPoint(0, 0), 1.0f);  // no velocity: nothing moves or wraps
    EXPECT_FLOAT_EQ(clouds[0]->getPositionX(), -8);
}

TEST_F(ParallaxTest, ACloudThatLeftOnTheLeftJoinsTheRowBehindTheLastOne) {
    clouds[0]->setPositionX(-w + 1);                     // its right edge at 1
    node->updateWithVelocity(CCPoint(-0.5f, 0), 0.25f);  // moves 2 points: the right edge passes 0
    // −w + 1 less 2 points is −w − 1, and the wrap then adds the row length 3w − 3.
    EXPECT_FLOAT_EQ(clouds[0]->getPositionX(), -w - 1 + 3 * w - 3);
}

TEST_F(ParallaxTest, AChildMovingRightWrapsOnlyOnceItsLeftEdgeLeavesTheRange) {
    clouds[2]->setPositionX(1135);
    node->updateWithVelocity(CCPoint(0.5f, 0), 0.0625f);  // moves 0.5 points: still inside
    EXPECT_FLOAT_EQ(clouds[2]->getPositionX(), 1135.5f);
    // The range ends at 1136 points, so a left edge at 1136.5 has left it and the row length is
    // taken off.
    node->updateWithVelocity(CCPoint(0.5f, 0), 0.125f);  // to 1136.5: beyond the range
    EXPECT_FLOAT_EQ(clouds[2]->getPositionX(), 1136.5f - (3 * w - 3));
}

TEST_F(ParallaxTest, VerticalPositionFollowsTheRatioAndRemovalForgetsOnlyTheRecord) {
    // The y position is the offset plus y times the ratio: 500 + 100 × 0.1 = 510.
    node->updateWithYPosition(100, 0);
    EXPECT_FLOAT_EQ(clouds[0]->getPositionY(), 510);

    CCSprite* stranger = CCSprite::create();
    // Removing a node that was never added leaves all three records in place.
    node->removeChild(stranger, true);
    EXPECT_EQ(node->getScrollOffsets()->count(), 3u);
    node->removeChild(clouds[1], true);
    EXPECT_EQ(node->getScrollOffsets()->count(), 2u);
    // Removal drops the record only; the cloud is still a child of the node.
    EXPECT_EQ(clouds[1]->getParent(), node);
}

}  // namespace
