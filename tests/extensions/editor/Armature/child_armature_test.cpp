/*
 * Tests an armature whose bone shows another armature, and how an armature hands its bone
 * colliders to a physics body. The fixture registers "horse" and "rider" through the base
 * fixture's helpers, then builds a rider whose seat bone already shows a horse. The first test
 * checks that the child links back to its bone, shares the top armature's texture atlases, and
 * takes its movement from the rider's key frame. The second checks that hiding the display drops
 * the child and showing it again rebuilds one. The last test covers setBody, the shape list and
 * the collider filter.
 */
#include "../../physics_nodes/ChipmunkWorld.h"
#include "ArmatureRuntimeTest.h"
#include "editor/Armature/CCDecorativeDisplay.h"
#include "editor/Armature/CCSkin.h"

namespace armature_test {
namespace {

// "rider" shows the armature "horse" on its bone "seat"; its key frame asks the horse to gallop.
class ChildArmatureTest : public ArmatureRuntimeTest {
protected:
    // The base SetUp runs first so the registration helpers used below work on a prepared manager.
    void SetUp() override {
        ArmatureRuntimeTest::SetUp();
        CCArmatureData* horse = nullptr;
        CCAnimationData* horseMoves = nullptr;
        registerArmature("horse", &horse, &horseMoves);
        addBone(horse, "leg");
        addTrack(addMovement(horseMoves, "stand", 2, true), "leg", {{0, 0}, {1, 0}});
        addTrack(addMovement(horseMoves, "gallop", 11, true), "leg", {{0, 0}, {10, 100}});

        CCArmatureData* rider = nullptr;
        CCAnimationData* riderMoves = nullptr;
        registerArmature("rider", &rider, &riderMoves);
        CCBoneData* seat = addBone(rider, "seat");
        // An armature display named "horse" makes the seat bone build a horse armature when this
        // display is shown.
        CCArmatureDisplayData* display = CCArmatureDisplayData::create();
        display->displayName = "horse";
        seat->addDisplayData(display);
        CCMovementData* ride = addMovement(riderMoves, "ride", 11, true);
        addTrack(ride, "seat", {{0, 0}, {10, 0}});
        // The seat track's first key frame carries the movement name, so reaching that frame while
        // "ride" plays should switch the child to "gallop".
        auto* first =
            static_cast<CCFrameData*>(ride->getMovementBoneData("seat")->frameList.objectAtIndex(0));
        first->movementName = "gallop";

        // The seat bone is looked up after the armature is built, so both tests start with the
        // child already present, with no display change needed.
        armature = make("rider");
        seatBone = armature->getBone("seat");
    }

    CCArmature* armature = nullptr;
    CCBone* seatBone = nullptr;
};

TEST_F(ChildArmatureTest, TheChildSharesTheTopArmaturesAtlasesAndFollowsKeyFrames) {
    CCArmature* child = seatBone->getChildArmature();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParentBone(), seatBone);
    EXPECT_EQ(seatBone->getDisplayRenderNodeType(), CS_DISPLAY_ARMATURE);

    // A bare texture with no image is enough, because only the atlas pointers returned for it are
    // compared.
    tarra::CCTexture2D* texture = new tarra::CCTexture2D();
    texture->autorelease();
    EXPECT_EQ(child->getTextureAtlasWithTexture(texture), armature->getTextureAtlasWithTexture(texture));

    // No update tick runs before the check, so starting "ride" alone must carry the first key
    // frame's movement name to the child.
    armature->getAnimation()->play("ride", 0, 10, 1);
    EXPECT_EQ(child->getAnimation()->getCurrentMovementID(), "gallop");
}

TEST_F(ChildArmatureTest, HidingTheDisplayReleasesTheChild) {
    // Index -1 shows nothing, which releases the child; showing index 0 again builds a new one
    // from the same armature display data.
    seatBone->changeDisplayByIndex(-1, true);
    EXPECT_EQ(seatBone->getChildArmature(), nullptr);
    seatBone->changeDisplayByIndex(0, true);
    EXPECT_NE(seatBone->getChildArmature(), nullptr);
}

// Uses the base fixture directly, so neither "horse" nor "rider" is registered here.
TEST_F(ArmatureRuntimeTest, ABodyTakesTheArmatureAndItsColliders) {
    CCArmatureData* data = nullptr;
    CCAnimationData* animation = nullptr;
    registerArmature("solid", &data, &animation);
    addBone(data, "b");
    // The texture data is keyed "box", which is the skin's display name "box.png" with its
    // extension dropped, so the bone picks up this three-vertex contour as one collider body.
    CCTextureData* texture = CCTextureData::create();
    texture->name = "box";
    CCContourData* contour = CCContourData::create();
    for (CCPoint p : {CCPoint(0, 0), CCPoint(4, 0), CCPoint(4, 4)}) contour->addVertex(p);
    texture->addContourData(contour);
    CCArmatureDataManager::shared()->addTextureData("box", texture, "");

    CCArmature* armature = make("solid");
    CCBone* bone = armature->getBone("b");
    CCSkin* skin = CCSkin::create();
    skin->initWithFile("box.png");  // no such file: the display name is what matters
    bone->addDisplay(skin, 0);
    bone->changeDisplayByIndex(0, true);
    ASSERT_NE(bone->getColliderBodyList(), nullptr);
    EXPECT_EQ(bone->getColliderBodyList()->count(), 1u);

    tarra_test::ChipmunkWorld world;
    // Before any body is set, the armature has no shape list at all rather than an empty one.
    EXPECT_EQ(armature->getShapeList(), nullptr);
    cpBody* body = world.body(0, 0);
    armature->setBody(body);
    EXPECT_EQ(cpBodyGetUserData(body), armature);
    ASSERT_NE(armature->getShapeList(), nullptr);
    ASSERT_EQ(armature->getShapeList()->size(), 1u);
    EXPECT_EQ(cpShapeGetUserData(armature->getShapeList()->front()), bone);

    // The filter set on the armature reaches the shape that already exists; its first argument is
    // the collision type checked below.
    armature->setColliderFilter(CCColliderFilter(9, 2));
    EXPECT_EQ(cpShapeGetCollisionType(armature->getShapeList()->front()), 9u);
    // Detaching removes the shapes while the world and its body still exist; the world is
    // destroyed at the end of this scope.
    armature->setBody(nullptr);
}

}  // namespace
}  // namespace armature_test
