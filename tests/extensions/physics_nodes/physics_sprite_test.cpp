/*
 * Tests CCPhysicsSprite, a sprite whose position and rotation are read from and written to a
 * Chipmunk body whenever one is set. The fixture's `sprite` helper builds a 20 x 10
 * centre-anchored sprite, and `transformNear` compares node-to-parent transforms component by
 * component. The tests check the transform maths against hand-worked matrices and check that
 * stepping the space or moving the body changes what the sprite reports with no sprite setter
 * called. They also check that body radians, counterclockwise, map to sprite degrees, clockwise,
 * and cover ignored body rotation, the plain-sprite behaviour without a body, every creator,
 * batched quads and drawn pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../../engine/sprites/SpriteTest.h"
#include "ChipmunkWorld.h"
#include "physics_nodes/CCPhysicsSprite.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCSpriteBatchNode.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;
using tarra::extension::CCPhysicsSprite;
using tarra_test::makeBody;

namespace {

constexpr double kPi = 3.14159265358979323846;

class PhysicsSpriteTest : public tarra_test::SpriteTest {
protected:
    // A 20 x 10 sprite with its anchor in the middle, carried by `body`.
    static CCPhysicsSprite* sprite(cpBody* body) {
        // The body may be nullptr, which several tests use to get a sprite that behaves like a
        // plain CCSprite until a body is attached.
        CCPhysicsSprite* s = CCPhysicsSprite::create();
        s->setTextureRect(CCRect(0, 0, 20, 10));
        s->setCPBody(body);
        return s;
    }
};

::testing::AssertionResult transformNear(const CCAffineTransform& t, const CCAffineTransform& e) {
    // Copying the six components into arrays lets one loop apply the same 1e-4 tolerance to each,
    // so rounding from sin and cos of multiples of pi does not fail exact matches.
    const float got[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    const float want[6] = {e.a, e.b, e.c, e.d, e.tx, e.ty};
    for (int i = 0; i < 6; ++i) {
        if (std::fabs(got[i] - want[i]) > 1e-4f) {
            // On the first component out of tolerance, both whole transforms are printed, so a
            // failing case shows every component at once.
            return ::testing::AssertionFailure()
                   << "got (" << t.a << ", " << t.b << ", " << t.c << ", " << t.d << ", " << t.tx << ", "
                   << t.ty << "), want (" << e.a << ", " << e.b << ", " << e.c << ", " << e.d << ", " << e.tx
                   << ", " << e.ty << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(PhysicsSpriteTest, TransformFollowsTheBody) {
    // spriteRotation is used only when ignoreRotation is set; otherwise the sprite's rotation
    // comes from the body's angle.
    struct Case {
        const char* name;
        double x, y, angle;
        float scaleX, scaleY;
        CCPoint anchor;
        bool ignoreRotation;
        float spriteRotation;
        bool ignoreAnchor;
        CCAffineTransform expected;
    };
    const CCPoint mid(0.5f, 0.5f);
    // Each expected transform is a = cos*sx, b = sin*sx, c = -sin*sy, d = cos*sy, with the anchor
    // in points (10, 5) carried through them and subtracted from the body position. For a quarter
    // turn, tx = 100 - (0*10 + -1*5) = 105 and ty = 50 - (1*10 + 0*5) = 40. With the body ignored
    // and 90 clockwise, the angle is -pi/2, so tx = 100 - 5 = 95 and ty = 50 + 10 = 60.
    const Case cases[] = {
        {"at rest", 100, 50, 0, 1, 1, mid, false, 0, false, {1, 0, 0, 1, 90, 45}},
        {"quarter turn", 100, 50, kPi / 2, 1, 1, mid, false, 0, false, {0, 1, -1, 0, 105, 40}},
        {"half turn", 100, 50, kPi, 1, 1, mid, false, 0, false, {-1, 0, 0, -1, 110, 55}},
        {"scale 2", 100, 50, 0, 2, 2, mid, false, 0, false, {2, 0, 0, 2, 80, 40}},
        {"scale 2 x 3, quarter turn", 100, 50, kPi / 2, 2, 3, mid, false, 0, false, {0, 2, -3, 0, 115, 30}},
        {"anchor at the origin",
         100,
         50,
         kPi / 2,
         1,
         1,
         CCPoint(0, 0),
         false,
         0,
         false,
         {0, 1, -1, 0, 100, 50}},
        {"anchor ignored", 100, 50, 0, 1, 1, mid, false, 0, true, {1, 0, 0, 1, 100, 50}},
        // The sprite's own 90 degrees clockwise, whatever the body's angle.
        {"body rotation ignored", 100, 50, kPi / 4, 1, 1, mid, true, 90, false, {0, -1, 1, 0, 95, 60}},
        {"body rotation ignored, none set", -30, 7, 1.0, 1, 1, mid, true, 0, false, {1, 0, 0, 1, -40, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tarra_test::BodyPtr body = makeBody(c.x, c.y, c.angle);
        CCPhysicsSprite* s = sprite(body.get());
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setAnchorPoint(c.anchor);
        s->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        s->setIgnoreBodyRotation(c.ignoreRotation);
        // setRotation is called only when body rotation is ignored, because otherwise it would
        // write into the body's angle and the angle check below would fail.
        if (c.ignoreRotation) s->setRotation(c.spriteRotation);
        EXPECT_TRUE(transformNear(s->nodeToParentTransform(), c.expected));
        // The body is untouched by the sprite's own rotation.
        EXPECT_DOUBLE_EQ(c.angle, cpBodyGetAngle(body.get()));
    }
}

TEST_F(PhysicsSpriteTest, TransformIsRebuiltEveryTimeTheBodyMoves) {
    tarra_test::ChipmunkWorld world;
    // Zero gravity leaves the velocity set below as the only motion, so one step gives an exact
    // position and angle.
    cpSpaceSetGravity(world.space(), cpvzero);
    cpBody* body = world.body(100, 50);
    cpBodySetVelocity(body, cpv(10, 0));
    cpBodySetAngularVelocity(body, kPi / 2);
    CCPhysicsSprite* s = sprite(body);
    EXPECT_TRUE(transformNear(s->nodeToParentTransform(), {1, 0, 0, 1, 90, 45}));

    // One second of the space: 10 units to the right and a quarter turn, with no setter called.
    cpSpaceStep(world.space(), 1.0);
    // After the step the body is at (110, 50) with angle pi/2, so tx = 110 + 5 = 115 and ty = 50 -
    // 10 = 40, which shows the transform is recomputed from the body rather than cached.
    EXPECT_TRUE(transformNear(s->nodeToParentTransform(), {0, 1, -1, 0, 115, 40}));
    EXPECT_FLOAT_EQ(110.0f, s->getPositionX());
    EXPECT_NEAR(-90.0f, s->getRotation(), 1e-4f);
}

TEST_F(PhysicsSpriteTest, RotationIsTheBodyAngleInClockwiseDegrees) {
    struct Reading {
        double angle;
        float degrees;
    };
    // Degrees are the angle negated and converted, with no wrapping: 3*pi reads as -540, not -180.
    const Reading readings[] = {{0, 0},         {kPi / 2, -90}, {-kPi / 2, 90},
                                {kPi / 4, -45}, {kPi, -180},    {3 * kPi, -540}};
    tarra_test::BodyPtr body = makeBody(0, 0);
    CCPhysicsSprite* s = sprite(body.get());
    for (const Reading& r : readings) {
        cpBodySetAngle(body.get(), r.angle);
        EXPECT_NEAR(r.degrees, s->getRotation(), 1e-4f) << "angle " << r.angle;
    }

    // Writes go the other way: 360 degrees stores -2*pi in the body, not 0.
    const Reading writes[] = {{-kPi / 2, 90}, {kPi / 6, -30}, {0, 0}, {-2 * kPi, 360}};
    for (const Reading& w : writes) {
        s->setRotation(w.degrees);
        EXPECT_NEAR(w.angle, cpBodyGetAngle(body.get()), 1e-6) << "degrees " << w.degrees;
        EXPECT_NEAR(w.degrees, s->getRotation(), 1e-4f);
    }
}

TEST_F(PhysicsSpriteTest, IgnoringBodyRotationKeepsTheSpritesOwn) {
    tarra_test::BodyPtr body = makeBody(100, 50, kPi / 2);
    CCPhysicsSprite* s = sprite(body.get());
    s->setIgnoreBodyRotation(true);
    // With body rotation ignored, the sprite reports its own stored rotation, which starts at 0,
    // instead of the body's -90.
    EXPECT_FLOAT_EQ(0.0f, s->getRotation());

    s->setRotation(30);
    EXPECT_FLOAT_EQ(30.0f, s->getRotation());
    EXPECT_DOUBLE_EQ(kPi / 2, cpBodyGetAngle(body.get()));

    // Switching back reads the body again; the sprite's own rotation stays stored.
    s->setIgnoreBodyRotation(false);
    // setRotation(30) went only to the sprite's own value, so the body still reads as a quarter
    // turn.
    EXPECT_NEAR(-90.0f, s->getRotation(), 1e-4f);
    s->setRotation(45);
    EXPECT_NEAR(-kPi / 4, cpBodyGetAngle(body.get()), 1e-6);
    s->setIgnoreBodyRotation(true);
    // The 45 was written to the body, not to the stored own rotation, so the earlier 30 is read
    // back.
    EXPECT_FLOAT_EQ(30.0f, s->getRotation());
}

TEST_F(PhysicsSpriteTest, PositionIsTheBodys) {
    tarra_test::BodyPtr body = makeBody(100, 50);
    CCPhysicsSprite* s = sprite(body.get());
    // The sprite's position is the body's position; nothing is copied when the body is attached.
    EXPECT_TRUE(s->getPosition().equals(CCPoint(100, 50)));

    // Moving the body is seen by every getter.
    cpBodySetPosition(body.get(), cpv(-12.5, 300.25));
    float x = 0, y = 0;
    s->getPosition(&x, &y);
    EXPECT_FLOAT_EQ(-12.5f, x);
    EXPECT_FLOAT_EQ(300.25f, y);
    EXPECT_FLOAT_EQ(-12.5f, s->getPositionX());
    EXPECT_FLOAT_EQ(300.25f, s->getPositionY());

    // Every setter moves the body.
    s->setPosition(CCPoint(7, 8));
    EXPECT_TRUE(cpveql(cpv(7, 8), cpBodyGetPosition(body.get())));
    s->setPosition(9.0f, 10.0f);
    EXPECT_TRUE(cpveql(cpv(9, 10), cpBodyGetPosition(body.get())));
    EXPECT_TRUE(s->getPosition().equals(CCPoint(9, 10)));
}

TEST_F(PhysicsSpriteTest, OneCoordinateKeepsTheOtherWhereTheBodyIs) {
    tarra_test::BodyPtr body = makeBody(100, 50);
    CCPhysicsSprite* s = sprite(body.get());
    s->getPosition();
    // The body moves after the sprite last read it.
    cpBodySetPosition(body.get(), cpv(200, 80));
    // The unchanged y is taken from the body's current 80, not the 50 that the sprite read before
    // the body moved.
    s->setPositionX(30);
    EXPECT_TRUE(cpveql(cpv(30, 80), cpBodyGetPosition(body.get())));
    cpBodySetPosition(body.get(), cpv(-5, 60));
    // Likewise the x kept here is the body's -5, set after the previous write.
    s->setPositionY(40);
    EXPECT_TRUE(cpveql(cpv(-5, 40), cpBodyGetPosition(body.get())));
}

TEST_F(PhysicsSpriteTest, SettingTheBodyMovesNothing) {
    // The position and rotation set on the bodiless sprite are not pushed into the body when it is
    // attached; the body keeps its own values and the sprite then reads them.
    CCPhysicsSprite* s = sprite(nullptr);
    s->setPosition(CCPoint(5, 5));
    s->setRotation(20);
    tarra_test::BodyPtr body = makeBody(100, 50, kPi / 2);
    s->setCPBody(body.get());
    EXPECT_EQ(body.get(), s->getCPBody());
    EXPECT_TRUE(cpveql(cpv(100, 50), cpBodyGetPosition(body.get())));
    EXPECT_DOUBLE_EQ(kPi / 2, cpBodyGetAngle(body.get()));
    EXPECT_TRUE(s->getPosition().equals(CCPoint(100, 50)));
}

TEST_F(PhysicsSpriteTest, WithoutABodyItIsAPlainSprite) {
    CCPhysicsSprite* s = sprite(nullptr);
    CCSprite* plain = CCSprite::create();
    plain->setTextureRect(CCRect(0, 0, 20, 10));
    // Both sprites receive identical setter calls, including skew, so any divergence in the sprite
    // without a body shows up in the transform comparison.
    for (CCSprite* each : {static_cast<CCSprite*>(s), plain}) {
        each->setPosition(CCPoint(100, 50));
        each->setPositionX(120);
        each->setRotation(30);
        each->setScale(2);
        each->setSkewX(10);
    }
    EXPECT_TRUE(s->getPosition().equals(CCPoint(120, 50)));
    EXPECT_FLOAT_EQ(30.0f, s->getRotation());
    EXPECT_TRUE(transformNear(s->nodeToParentTransform(), plain->nodeToParentTransform()));

    // A body set and taken away again leaves no transform of the body behind.
    tarra_test::BodyPtr body = makeBody(400, 300);
    s->setCPBody(body.get());
    // Computing a transform while the body is set means any transform built from the body would be
    // cached before the body is removed.
    s->nodeToParentTransform();
    s->setCPBody(nullptr);
    EXPECT_TRUE(transformNear(s->nodeToParentTransform(), plain->nodeToParentTransform()));
}

TEST_F(PhysicsSpriteTest, CreatorsRunTheSpriteInitialisers) {
    // sheet.png is 64 x 64, which the whole-texture creators below expect as their content size.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("sheet.png");
    ASSERT_NE(nullptr, texture);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
        tarra_test::spriteFixture("sheet2.plist").c_str());
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("trimmed.png");
    ASSERT_NE(nullptr, frame);

    struct Made {
        const char* name;
        CCPhysicsSprite* sprite;
        CCSize size;
    };
    // create() with no texture yields a zero content size; the rect-taking creators take their
    // size from the rect alone.
    const Made made[] = {
        {"create", CCPhysicsSprite::create(), CCSize(0, 0)},
        {"file", CCPhysicsSprite::create("sheet.png"), CCSize(64, 64)},
        {"file and rect", CCPhysicsSprite::create("sheet.png", CCRect(0, 0, 16, 8)), CCSize(16, 8)},
        {"texture", CCPhysicsSprite::createWithTexture(texture), CCSize(64, 64)},
        {"texture and rect", CCPhysicsSprite::createWithTexture(texture, CCRect(8, 8, 4, 2)), CCSize(4, 2)},
        {"frame", CCPhysicsSprite::createWithSpriteFrame(frame), CCSize(20, 12)},
        {"frame name", CCPhysicsSprite::createWithSpriteFrameName("quad.png"), CCSize(16, 16)},
    };
    for (const Made& m : made) {
        SCOPED_TRACE(m.name);
        ASSERT_NE(nullptr, m.sprite);
        EXPECT_TRUE(m.sprite->getContentSize().equals(m.size));
        EXPECT_EQ(nullptr, m.sprite->getCPBody());
        EXPECT_FALSE(m.sprite->isIgnoreBodyRotation());
        // Autoreleased: the pool holds the only reference.
        EXPECT_EQ(1u, m.sprite->retainCount());
    }

    // Each initialiser that fails destroys the half-made sprite (the sanitizers see any leak).
    tarra_test::capturedLog([&] {
        // Each of these must return nullptr rather than a partly set-up sprite.
        EXPECT_EQ(nullptr, CCPhysicsSprite::create("missing.png"));
        EXPECT_EQ(nullptr, CCPhysicsSprite::create("missing.png", CCRect(0, 0, 4, 4)));
        EXPECT_EQ(nullptr, CCPhysicsSprite::createWithTexture(nullptr));
        EXPECT_EQ(nullptr, CCPhysicsSprite::createWithSpriteFrame(nullptr));
        EXPECT_EQ(nullptr, CCPhysicsSprite::createWithSpriteFrameName("no such frame"));
    });
}

TEST_F(PhysicsSpriteTest, BatchedSpriteRewritesItsQuadWhenTheBodyMoves) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("sheet.png");
    ASSERT_NE(nullptr, texture);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture);
    tarra_test::BodyPtr body = makeBody(100, 50);
    // The sprite is created with the batch's own texture and rect, so it can join that batch node.
    CCPhysicsSprite* s = CCPhysicsSprite::createWithTexture(texture, CCRect(0, 0, 20, 10));
    s->setCPBody(body.get());
    batch->addChild(s);
    // Adding the sprite to a batch marks it dirty, so the first visit writes its quad.
    EXPECT_TRUE(s->isDirty());

    batch->visit();
    // At rest the bottom-left vertex is the body position less the anchor offset: (100 - 10, 50 -
    // 5).
    EXPECT_FLOAT_EQ(90.0f, s->getQuad().bl.vertices.x);
    EXPECT_FLOAT_EQ(45.0f, s->getQuad().bl.vertices.y);

    // Only the body changes; no setter of the sprite is called.
    cpBodySetPosition(body.get(), cpv(300, 200));
    cpBodySetAngle(body.get(), kPi / 2);
    batch->visit();
    // The sprite is still dirty after a visit, so the batch rewrites its quad on every visit while
    // a body drives it.
    EXPECT_TRUE(s->isDirty());
    // With angle pi/2 at (300, 200), the local corner (0, 0) maps to (305, 190) and (20, 10) maps
    // to (0 - 10 + 305, 20 + 190) = (295, 210).
    EXPECT_NEAR(305.0f, s->getQuad().bl.vertices.x, 1e-4f);
    EXPECT_NEAR(190.0f, s->getQuad().bl.vertices.y, 1e-4f);
    EXPECT_NEAR(295.0f, s->getQuad().tr.vertices.x, 1e-4f);
    EXPECT_NEAR(210.0f, s->getQuad().tr.vertices.y, 1e-4f);
}

TEST_F(PhysicsSpriteTest, DrawnWhereTheBodyIs) {
    tarra_test::BodyPtr body = makeBody(100, 50);
    CCPhysicsSprite* s = sprite(body.get());
    s->setColor(ccColor3B{255, 0, 0});
    const tarra_test::Rgba red{255, 0, 0, 255};
    const tarra_test::Rgba none{0, 0, 0, 0};

    // At rest the red sprite covers x 90 to 110 and y 45 to 55, so (107, 52) is inside while (100,
    // 57) and (113, 50) lie just outside.
    s->visit();
    EXPECT_TRUE(pixelNear(100, 50, red));
    EXPECT_TRUE(pixelNear(107, 52, red));
    EXPECT_TRUE(pixelNear(100, 57, none));
    EXPECT_TRUE(pixelNear(113, 50, none));

    // A quarter turn of the body stands the sprite upright: 10 wide, 20 high.
    glClear(GL_COLOR_BUFFER_BIT);
    // After the turn the sprite covers x 295 to 305 and y 190 to 210; the glClear above is what
    // leaves (100, 50) empty.
    cpBodySetAngle(body.get(), kPi / 2);
    cpBodySetPosition(body.get(), cpv(300, 200));
    s->visit();
    EXPECT_TRUE(pixelNear(300, 200, red));
    EXPECT_TRUE(pixelNear(302, 207, red));
    EXPECT_TRUE(pixelNear(307, 202, none));
    EXPECT_TRUE(pixelNear(100, 50, none));
}

}  // namespace
