// Node-to-parent transforms, world conversions through transformed parents, bounding boxes and
// the matrix a node's visit leaves for its draw.
#include <cmath>

#include "Recording.h"
#include "math/GL/matrix.h"

using namespace tarra;
using scene_test::MatrixProbe;

namespace {

constexpr float kTol = 1e-4f;

class NodeTransform : public scene_test::SceneTest {};

// Checks all six components. As the clockwise test below shows, a point maps as x' = a x + c y +
// tx and y' = b x + d y + ty, so (a, b) is the image of the x axis and (c, d) that of the y axis.
void expectTransform(const CCAffineTransform& t, float a, float b, float c, float d, float tx, float ty) {
    EXPECT_NEAR(t.a, a, kTol);
    EXPECT_NEAR(t.b, b, kTol);
    EXPECT_NEAR(t.c, c, kTol);
    EXPECT_NEAR(t.d, d, kTol);
    EXPECT_NEAR(t.tx, tx, kTol);
    EXPECT_NEAR(t.ty, ty, kTol);
}

CCNode* makeNode(CCPoint position, CCPoint anchor, CCSize size) {
    CCNode* node = CCNode::create();
    node->setContentSize(size);
    node->setAnchorPoint(anchor);
    node->setPosition(position);
    return node;
}

TEST_F(NodeTransform, AnchorLandsOnThePositionUnlessIgnored) {
    CCNode* node = makeNode(CCPoint(100, 50), CCPoint(0.5f, 0.5f), CCSize(20, 10));
    // The anchor (0.5, 0.5) of 20 x 10 content is (10, 5) in points and is pulled back onto (100,
    // 50), so the translation is (100 - 10, 50 - 5) = (90, 45).
    expectTransform(node->nodeToParentTransform(), 1, 0, 0, 1, 90, 45);
    // Ignoring the anchor for position puts the node's origin on the position, so the translation
    // is the position itself.
    node->setIgnoreAnchorPointForPosition(true);
    expectTransform(node->nodeToParentTransform(), 1, 0, 0, 1, 100, 50);
}

TEST_F(NodeTransform, RotationIsClockwise) {
    CCNode* node = makeNode(CCPoint(100, 50), CCPoint(0, 0), CCSize(20, 10));
    node->setRotation(90);
    const CCAffineTransform t = node->nodeToParentTransform();
    expectTransform(t, 0, -1, 1, 0, 100, 50);
    // With y up, the unit x vector ends at (0, -1) from the position, which is a quarter turn
    // clockwise.
    const CCPoint p = CCPointApplyAffineTransform(CCPoint(1, 0), t);
    EXPECT_NEAR(p.x, 100, kTol);
    EXPECT_NEAR(p.y, 49, kTol);
}

TEST_F(NodeTransform, RotationXTurnsOnlyTheVerticalAxis) {
    CCNode* node = CCNode::create();
    // a and b staying at identity shows that the horizontal axis is left alone, and only c and d
    // follow the turn.
    node->setRotationX(30);
    const CCAffineTransform t = node->nodeToParentTransform();
    // Horizontal axis unturned.
    EXPECT_NEAR(t.a, 1, kTol);
    EXPECT_NEAR(t.b, 0, kTol);
    // Vertical axis turned 30 degrees clockwise: (0, 1) -> (sin 30, cos 30).
    EXPECT_NEAR(t.c, 0.5f, kTol);
    EXPECT_NEAR(t.d, std::cos(30 * M_PI / 180), kTol);
}

TEST_F(NodeTransform, SkewActsInTheNodeSpace) {
    CCNode* node = makeNode(CCPoint(10, 20), CCPoint(0, 0), CCSize(4, 4));
    node->setSkewX(45);
    // Skewing x by 45 degrees shifts x by y tan 45 = y, so (0, 1) lands one unit right of its
    // unskewed spot (10, 21).
    const CCPoint p = CCPointApplyAffineTransform(CCPoint(0, 1), node->nodeToParentTransform());
    EXPECT_NEAR(p.x, 11, kTol);
    EXPECT_NEAR(p.y, 21, kTol);

    // With an anchor the skewed node still puts its anchor on the position.
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // Under the skew the anchor (2, 2) of the 4 x 4 content gains 2 in x. Landing on (10, 20)
    // shows that the translation takes out the skewed anchor; subtracting the plain anchor would
    // leave it at (12, 20).
    const CCPoint anchor = CCPointApplyAffineTransform(CCPoint(2, 2), node->nodeToParentTransform());
    EXPECT_NEAR(anchor.x, 10, kTol);
    EXPECT_NEAR(anchor.y, 20, kTol);
}

TEST_F(NodeTransform, AdditionalTransformJoinsOnlyTheFirstRebuild) {
    CCNode* node = makeNode(CCPoint(5, 0), CCPoint(0, 0), CCSize(1, 1));
    node->setAdditionalTransform(CCAffineTransformMake(1, 0, 0, 1, 100, 0));
    // The extra translation joins the rebuilt transform: 5 + 100.
    EXPECT_NEAR(node->nodeToParentTransform().tx, 105, kTol);
    EXPECT_NEAR(node->nodeToParentTransform().tx, 105, kTol) << "cached";
    // The inverse comes from that same cached transform, so it undoes the extra too.
    EXPECT_NEAR(node->parentToNodeTransform().tx, -105, kTol);

    node->setPosition(CCPoint(6, 0));
    // This real change rebuilds from the node's own inputs only, so tx is the bare 6 rather than
    // 106.
    EXPECT_NEAR(node->nodeToParentTransform().tx, 6, kTol);
}

// Setters that leave the value alone leave the caches alone: the pending additional transform
// survives them, a real change drops it.
TEST_F(NodeTransform, UnchangedAnchorSizeOrIgnoreFlagKeepTheCache) {
    CCNode* node = makeNode(CCPoint(0, 0), CCPoint(0.25f, 0.25f), CCSize(8, 8));
    node->setAdditionalTransform(CCAffineTransformMake(1, 0, 0, 1, 100, 0));
    const float withExtra = node->nodeToParentTransform().tx;

    // This value is one float step above 0.25. Keeping the cache here means the anchor setter
    // treats values this close as unchanged.
    node->setAnchorPoint(CCPoint(0.25f + FLT_EPSILON / 4, 0.25f));
    node->setContentSize(CCSize(8, 8));
    node->setIgnoreAnchorPointForPosition(false);
    // Vertex z, visibility and tag are not inputs of the node-to-parent transform, and the
    // equality below shows they leave it cached.
    node->setVertexZ(3);
    node->setVisible(false);
    node->setTag(3);
    EXPECT_EQ(node->nodeToParentTransform().tx, withExtra);

    node->setAnchorPoint(CCPoint(0.5f, 0.25f));
    // The anchor (0.5, 0.25) of 8 x 8 is (4, 2) in points, so tx = 0 - 4, and the extra 100 is
    // gone with the rebuild.
    EXPECT_NEAR(node->nodeToParentTransform().tx, -4, kTol);
}

TEST_F(NodeTransform, ScaleGetterReportsScaleX) {
    CCNode* node = CCNode::create();
    node->setScaleY(3);
    // Only scale y changed, so the single-value getter still answers scale x, which is 1.
    EXPECT_EQ(node->getScale(), 1.0f);
    node->setScale(2, 4);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 4.0f);
}

// A point of a child under a parent with the given transform inputs: the world point and back.
struct ConversionCase {
    const char* name;
    float rotation, scaleX, scaleY, skewX, skewY;
    CCPoint nodePoint;
    CCPoint expectedWorld;
};

TEST_F(NodeTransform, ConversionsThroughTransformedParents) {
    // Parent at (100, 100), anchor (0, 0); child at (10, 0) inside it, anchor (0, 0).
    const ConversionCase cases[] = {
        {"plain", 0, 1, 1, 0, 0, CCPoint(1, 2), CCPoint(111, 102)},
        {"rotated 90", 90, 1, 1, 0, 0, CCPoint(1, 2), CCPoint(102, 89)},
        {"rotated -90", -90, 1, 1, 0, 0, CCPoint(1, 2), CCPoint(98, 111)},
        {"scaled", 0, 2, 3, 0, 0, CCPoint(1, 2), CCPoint(122, 106)},
        {"mirrored", 0, -1, 1, 0, 0, CCPoint(1, 2), CCPoint(89, 102)},
        {"skewed x 45", 0, 1, 1, 45, 0, CCPoint(1, 2), CCPoint(113, 102)},
        {"skewed y 45", 0, 1, 1, 0, 45, CCPoint(1, 2), CCPoint(111, 113)},
        {"rotated and scaled", 90, 2, 2, 0, 0, CCPoint(1, 2), CCPoint(104, 78)},
    };
    // Worked row, rotated and scaled: the child's (1, 2) is (11, 2) in the parent. Scale 2 gives
    // (22, 4), the clockwise quarter turn gives (4, -22), and the parent's (100, 100) makes (104,
    // 78).
    for (const ConversionCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        CCNode* parent = makeNode(CCPoint(100, 100), CCPoint(0, 0), CCSize(50, 50));
        parent->setRotation(tc.rotation);
        parent->setScaleX(tc.scaleX);
        parent->setScaleY(tc.scaleY);
        parent->setSkewX(tc.skewX);
        parent->setSkewY(tc.skewY);
        CCNode* child = makeNode(CCPoint(10, 0), CCPoint(0, 0), CCSize(4, 4));
        parent->addChild(child);

        const CCPoint world = child->convertToWorldSpace(tc.nodePoint);
        EXPECT_NEAR(world.x, tc.expectedWorld.x, kTol);
        EXPECT_NEAR(world.y, tc.expectedWorld.y, kTol);
        // The way back runs through the inverse of the same chain, so each row, mirrored and
        // skewed ones included, must return its starting point.
        const CCPoint back = child->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, tc.nodePoint.x, kTol);
        EXPECT_NEAR(back.y, tc.nodePoint.y, kTol);
    }
}

TEST_F(NodeTransform, AnchorRelativeConversions) {
    CCNode* parent = makeNode(CCPoint(30, 40), CCPoint(0.5f, 0.5f), CCSize(20, 20));
    // With rotation 33 and scale 1.5, no matrix term is 0 or 1, so the child's anchor offset of
    // (5, 3) moves the world point in both axes.
    parent->setRotation(33);
    parent->setScale(1.5f);
    CCNode* child = makeNode(CCPoint(5, 7), CCPoint(0.5f, 0.5f), CCSize(10, 6));
    parent->addChild(child);

    const CCPoint anchorWorld = child->convertToWorldSpace(child->getAnchorPointInPoints());
    // The AR form measures from the anchor in points rather than from the node's origin, so the
    // anchor's own world point comes back as (0, 0).
    const CCPoint rel = child->convertToNodeSpaceAR(anchorWorld);
    EXPECT_NEAR(rel.x, 0, kTol);
    EXPECT_NEAR(rel.y, 0, kTol);
    const CCPoint again = child->convertToWorldSpaceAR(CCPointZero);
    EXPECT_NEAR(again.x, anchorWorld.x, kTol);
    EXPECT_NEAR(again.y, anchorWorld.y, kTol);
}

TEST_F(NodeTransform, BoundingBoxEnclosesTheRotatedRectangle) {
    CCNode* node = makeNode(CCPoint(0, 0), CCPoint(0, 0), CCSize(10, 10));
    node->setRotation(45);
    const CCRect box = node->boundingBox();
    // Turning (10, 0) to (7.07, -7.07), (0, 10) to (7.07, 7.07) and (10, 10) to (14.14, 0) spans
    // 0..14.14 in x and -7.07..7.07 in y.
    const float diagonal = 10 * std::sqrt(2.0f);
    EXPECT_NEAR(box.size.width, diagonal, kTol);
    EXPECT_NEAR(box.size.height, diagonal, kTol);
    EXPECT_NEAR(box.origin.x, 0, kTol);
    EXPECT_NEAR(box.origin.y, -diagonal / 2, kTol);
}

TEST_F(NodeTransform, VisitMultipliesTransformAndVertexZAndRestoresTheStack) {
    kmGLMatrixMode(KM_GL_MODELVIEW);
    // Starting from identity makes the probe's recorded matrix exactly the parent-then-child
    // product.
    kmGLLoadIdentity();
    CCNode* parent = makeNode(CCPoint(10, 20), CCPoint(0, 0), CCSize(1, 1));
    parent->setScale(2);
    auto* probe = new MatrixProbe();
    probe->autorelease();
    probe->setPosition(CCPoint(3, 4));
    probe->setVertexZ(7);
    parent->addChild(probe);

    parent->visit();
    EXPECT_NEAR(probe->seen.mat[0], 2, kTol);
    EXPECT_NEAR(probe->seen.mat[5], 2, kTol);
    // The translation is the parent's (10, 20) plus its scale times the probe's position, 10 + 2 x
    // 3 = 16 and 20 + 2 x 4 = 28. These sit in slots 12 and 13 of the column-major kazmath matrix.
    EXPECT_NEAR(probe->seen.mat[12], 16, kTol);
    EXPECT_NEAR(probe->seen.mat[13], 28, kTol);
    EXPECT_NEAR(probe->seen.mat[14], 7, kTol) << "vertex z; the parent does not scale z";

    kmMat4 after;
    // Reading the matrix back shows that visit leaves the modelview exactly as the identity loaded
    // above.
    kmGLGetMatrix(KM_GL_MODELVIEW, &after);
    kmMat4 identity;
    kmMat4Identity(&identity);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after.mat[i], identity.mat[i]);
}

}  // namespace
