/*
 * Builds a skeleton from a JSON string against a three-region atlas, then checks the setup pose,
 * world transforms under flips and y-down, scale inheritance, skin switching, attachment setting
 * and timing, skin lookup, and region corner and texture coordinates. The fixture owns atlas, data
 * and skeleton through unique_ptrs. They are made in that order, because the reader needs the
 * atlas and the skeleton is created from the data. The y-down setting is process-wide, so each
 * test's TearDown sets it back to 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SkeletonTestSupport.h"
#include "skeleton/Skeleton.h"

namespace skeleton_test {
namespace {

// Lets a unique_ptr free the skeleton through the runtime's own dispose call.
struct SkeletonDeleter {
    void operator()(Skeleton* skeleton) const { Skeleton_dispose(skeleton); }
};
using SkeletonPtr = std::unique_ptr<Skeleton, SkeletonDeleter>;

// Root sits at (10, 5) and child at x 2 relative to it. Slot a shows "red", b shows "green" and c
// shows nothing. Gold has no "green" for slot b, and silver has no "shared" for slot a; the skin
// test relies on both gaps.
const char* const kSkins = R"({
 "bones":[{"name":"root","x":10,"y":5},{"name":"child","parent":"root","x":2}],
 "slots":[{"name":"a","bone":"root","attachment":"red"},{"name":"b","bone":"child","attachment":"green"},
          {"name":"c","bone":"child"}],
 "skins":{"default":{"a":{"red":{},"shared":{"name":"green"}},"b":{"green":{}}},
          "gold":{"a":{"red":{"name":"blue"},"shared":{"name":"blue"}},"b":{"other":{"name":"red"}}},
          "silver":{"a":{"red":{"name":"green"}}}}})";

class SkeletonRuntime : public ::testing::Test {
protected:
    // ASSERT in SetUp only ends SetUp, so a failed atlas or read leaves the pointers null and the
    // test body is still run.
    void SetUp() override {
        atlas = readAtlas(kThreeRegionAtlas);
        ASSERT_NE(atlas, nullptr);
        Reader reader(atlas.get());
        data = reader.read(kSkins);
        ASSERT_NE(data, nullptr) << reader.error;
        skeleton.reset(Skeleton_create(data.get()));
    }
    // Bone_setYDown takes no bone, so its setting would carry into the next test without this
    // reset.
    void TearDown() override { Bone_setYDown(0); }

    // Looks up by slot index, not slot name: 0 is a, 1 is b.
    Attachment* defaultAttachment(int slot, const char* name) {
        return Skin_getAttachment(data->defaultSkin, slot, name);
    }
    Attachment* skinAttachment(const char* skin, int slot, const char* name) {
        return Skin_getAttachment(SkeletonData_findSkin(data.get(), skin), slot, name);
    }

    FakePageTextures textures;
    AtlasPtr atlas;
    SkeletonDataPtr data;
    // Members are destroyed in reverse order, so the skeleton goes before the data it was created
    // from, and the data before the atlas.
    SkeletonPtr skeleton;
};

// Slot c has no attachment in the JSON, so it is null. No skin is current until one is set.
TEST_F(SkeletonRuntime, CreationTakesTheSetupPose) {
    EXPECT_EQ(skeleton->boneCount, 2);
    EXPECT_EQ(skeleton->root, skeleton->bones[0]);
    EXPECT_EQ(skeleton->bones[1]->parent, skeleton->root);
    EXPECT_EQ(skeleton->slots[1]->bone, skeleton->bones[1]);
    EXPECT_EQ(skeleton->slots[0]->attachment, defaultAttachment(0, "red"));
    EXPECT_EQ(skeleton->slots[2]->attachment, nullptr);
    EXPECT_EQ(skeleton->drawOrder[2], skeleton->slots[2]);
    EXPECT_EQ(skeleton->skin, nullptr);
    EXPECT_EQ(Skeleton_findBone(skeleton.get(), "child"), skeleton->bones[1]);
    EXPECT_EQ(Skeleton_findSlotIndex(skeleton.get(), "none"), -1);
}

TEST_F(SkeletonRuntime, WorldTransformsWithFlipsAndYDown) {
    struct Case {
        int flipX, flipY, yDown;
        float rootRotation;
        float rootX, rootY, m00, m01, m10, m11, childX, childY;
    };
    // Example, fourth row: rotation 90 gives m00 = cos = 0, m01 = -sin = -1, m10 = sin = 1 and m11
    // = 0, so the child's local (2, 0) lands at (10 + 0 * 2, 5 + 1 * 2) = (10, 7). With y-down,
    // m10 becomes -1 and the child lands at 5 - 2 = 3.
    const Case cases[] = {
        {0, 0, 0, 0, 10, 5, 1, 0, 0, 1, 12, 5},
        {1, 0, 0, 0, -10, 5, -1, 0, 0, 1, -12, 5},
        {0, 1, 0, 0, 10, -5, 1, 0, 0, -1, 12, -5},
        {0, 0, 0, 90, 10, 5, 0, -1, 1, 0, 10, 7},
        {0, 0, 1, 90, 10, 5, 0, -1, -1, 0, 10, 3},
        {0, 1, 1, 0, 10, -5, 1, 0, 0, 1, 12, -5},  // flip y and y-down cancel in the matrix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flipX << c.flipY << c.yDown << " " << c.rootRotation);
        Bone_setYDown(c.yDown);
        skeleton->flipX = c.flipX;
        skeleton->flipY = c.flipY;
        skeleton->root->rotation = c.rootRotation;
        Skeleton_updateWorldTransform(skeleton.get());
        const Bone* root = skeleton->root;
        const Bone* child = skeleton->bones[1];
        EXPECT_FLOAT_EQ(root->worldX, c.rootX);
        EXPECT_FLOAT_EQ(root->worldY, c.rootY);
        EXPECT_NEAR(root->m00, c.m00, 1e-6f);
        EXPECT_NEAR(root->m01, c.m01, 1e-6f);
        EXPECT_NEAR(root->m10, c.m10, 1e-6f);
        EXPECT_NEAR(root->m11, c.m11, 1e-6f);
        EXPECT_NEAR(child->worldX, c.childX, 1e-5f);
        EXPECT_NEAR(child->worldY, c.childY, 1e-5f);
        // The child has no rotation of its own, so its world rotation is the root's.
        EXPECT_FLOAT_EQ(child->worldRotation, c.rootRotation);
    }
}

// Scale is applied along the child's own rotated axes: m10 = sin 90 * 2 = 2 and m01 = -sin 90 * 3
// = -3. Composing the parent's matrix with the child's rotation would give 3 and -2 instead.
TEST_F(SkeletonRuntime, ChildrenInheritScaleWithoutShear) {
    skeleton->root->scaleX = 2;
    skeleton->root->scaleY = 3;
    skeleton->bones[1]->rotation = 90;
    Skeleton_updateWorldTransform(skeleton.get());
    const Bone* child = skeleton->bones[1];
    EXPECT_FLOAT_EQ(child->worldScaleX, 2);
    EXPECT_FLOAT_EQ(child->worldScaleY, 3);
    // The local x of 2 is stretched by the root's scale x of 2.
    EXPECT_FLOAT_EQ(child->worldX, 10 + 2 * 2);
    EXPECT_NEAR(child->m00, 0, 1e-6f);
    EXPECT_NEAR(child->m10, 2, 1e-6f);
    EXPECT_NEAR(child->m01, -3, 1e-6f);
}

TEST_F(SkeletonRuntime, SkinChangesMoveOnlySlotsShowingTheOldSkin) {
    // No skin current: setting one changes no slot.
    EXPECT_TRUE(Skeleton_setSkinByName(skeleton.get(), "silver"));
    // Slot a keeps the default red, because there was no old skin whose attachments could be
    // swapped.
    EXPECT_EQ(skeleton->slots[0]->attachment, defaultAttachment(0, "red"));
    // The current skin is preferred over the default one for the same slot and name.
    EXPECT_EQ(Skeleton_getAttachmentForSlotName(skeleton.get(), "a", "red"),
              skinAttachment("silver", 0, "red"));
    EXPECT_EQ(Skeleton_getAttachmentForSlotName(skeleton.get(), "b", "green"), defaultAttachment(1, "green"));
    EXPECT_EQ(Skeleton_getAttachmentForSlotName(skeleton.get(), "none", "green"), nullptr);

    // Slot a shows silver's red: gold has a red for slot a, so it moves; slot b shows a default
    // attachment and stays.
    ASSERT_TRUE(Skeleton_setAttachment(skeleton.get(), "a", "red"));
    // The current skin is searched first, so the name "red" now resolves to silver's entry.
    EXPECT_EQ(skeleton->slots[0]->attachment, skinAttachment("silver", 0, "red"));
    // Only a slot showing an attachment of the old skin is moved, and only when the new skin has
    // an entry of the same name for that slot.
    EXPECT_TRUE(Skeleton_setSkinByName(skeleton.get(), "gold"));
    EXPECT_EQ(skeleton->slots[0]->attachment, skinAttachment("gold", 0, "red"));
    EXPECT_EQ(skeleton->slots[1]->attachment, defaultAttachment(1, "green"));
    // Setting the skin that is already current still reports success and leaves the slot
    // unchanged.
    EXPECT_TRUE(Skeleton_setSkinByName(skeleton.get(), "gold"));
    EXPECT_EQ(skeleton->slots[0]->attachment, skinAttachment("gold", 0, "red"));

    // Back to silver: gold's entry is replaced; a skin without the entry leaves the slot alone.
    ASSERT_TRUE(Skeleton_setAttachment(skeleton.get(), "a", "shared"));
    // Silver has no "shared" for slot a, so the slot keeps gold's attachment.
    EXPECT_TRUE(Skeleton_setSkinByName(skeleton.get(), "silver"));
    EXPECT_EQ(skeleton->slots[0]->attachment, skinAttachment("gold", 0, "shared"));

    // An unknown name fails and keeps the current skin.
    EXPECT_FALSE(Skeleton_setSkinByName(skeleton.get(), "bronze"));
    EXPECT_STREQ(skeleton->skin->name, "silver");
    // A null name clears the skin and counts as success.
    EXPECT_TRUE(Skeleton_setSkinByName(skeleton.get(), nullptr));
    EXPECT_EQ(skeleton->skin, nullptr);
}

TEST_F(SkeletonRuntime, SetAttachmentAndAttachmentTime) {
    Slot* slot = skeleton->slots[0];
    Attachment* before = slot->attachment;
    // An unknown attachment, a null name and an unknown slot each fail without touching the slot.
    EXPECT_FALSE(Skeleton_setAttachment(skeleton.get(), "a", "nothing"));
    EXPECT_FALSE(Skeleton_setAttachment(skeleton.get(), "a", nullptr));
    EXPECT_FALSE(Skeleton_setAttachment(skeleton.get(), "zz", "red"));
    EXPECT_EQ(slot->attachment, before);

    // Setting an attachment restarts the slot's attachment time, whatever time has passed on the
    // skeleton.
    Skeleton_update(skeleton.get(), 2);
    ASSERT_TRUE(Skeleton_setAttachment(skeleton.get(), "a", "shared"));
    EXPECT_FLOAT_EQ(Slot_getAttachmentTime(slot), 0);
    Skeleton_update(skeleton.get(), 0.5f);
    EXPECT_FLOAT_EQ(Slot_getAttachmentTime(slot), 0.5f);
    Slot_setAttachmentTime(slot, 3);
    EXPECT_FLOAT_EQ(Slot_getAttachmentTime(slot), 3);

    skeleton->root->x = 99;
    // Restores both bone values and slot attachments from the data.
    Skeleton_setToSetupPose(skeleton.get());
    EXPECT_FLOAT_EQ(skeleton->root->x, 10);
    EXPECT_EQ(slot->attachment, before);
}

// Slot 2 gets two entries named "x". Index 1 counts only slot 1's entries, and slot 1 has just
// one, so that lookup is null.
TEST(SkeletonSkin, NewestEntryWinsAndNamesAreListedNewestFirst) {
    Skin* skin = Skin_create("s");
    RegionAttachment* older = RegionAttachment_create("x");
    RegionAttachment* newer = RegionAttachment_create("x");
    Skin_addAttachment(skin, 2, "x", &older->super);
    Skin_addAttachment(skin, 1, "y", &RegionAttachment_create("y")->super);
    Skin_addAttachment(skin, 2, "x", &newer->super);
    EXPECT_EQ(Skin_getAttachment(skin, 2, "x"), &newer->super);
    // An entry matches on slot index as well as name.
    EXPECT_EQ(Skin_getAttachment(skin, 1, "x"), nullptr);
    EXPECT_STREQ(Skin_getAttachmentName(skin, 2, 1), "x");
    EXPECT_STREQ(Skin_getAttachmentName(skin, 1, 0), "y");
    EXPECT_EQ(Skin_getAttachmentName(skin, 1, 1), nullptr);
    Skin_dispose(skin);
}

TEST(SkeletonRegionAttachment, CornersAndTextureCoordinates) {
    RegionAttachment* region = RegionAttachment_create("r");
    region->width = 20;
    region->height = 10;
    region->regionWidth = 8;
    region->regionHeight = 4;
    region->regionOriginalWidth = 10;
    region->regionOriginalHeight = 5;
    region->regionOffsetX = 1;
    region->regionOffsetY = 1;
    region->x = 100;
    region->rotation = 90;
    // Scale per original pixel is 20 / 10 = 2 across and 10 / 5 = 2 up. So left = -10 + 1 * 2 =
    // -8, right = -8 + 8 * 2 = 8, bottom = -5 + 1 * 2 = -3 and top = -3 + 4 * 2 = 5. Rotating (-8,
    // -3) by 90 degrees gives (3, -8), and adding x 100 gives (103, -8).
    RegionAttachment_updateOffset(region);
    // Trimmed piece from (-8, -3) to (8, 5) before rotation by 90 degrees about the centre (100, 0).
    const float expected[8] = {103, -8, 95, -8, 95, 8, 103, 8};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(region->offset[i], expected[i], 1e-4f) << i;

    // Arguments are u, v, u2, v2 and a rotate flag. Unrotated corners run (u, v2), (u, v), (u2,
    // v), (u2, v2).
    RegionAttachment_setUVs(region, 0.1f, 0.2f, 0.3f, 0.4f, 0);
    const float plain[8] = {0.1f, 0.4f, 0.1f, 0.2f, 0.3f, 0.2f, 0.3f, 0.4f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(region->uvs[i], plain[i]) << i;
    // The rotate flag shifts every corner's coordinates one place along, starting from (u2, v2).
    RegionAttachment_setUVs(region, 0.1f, 0.2f, 0.3f, 0.4f, 1);
    const float rotated[8] = {0.3f, 0.4f, 0.1f, 0.4f, 0.1f, 0.2f, 0.3f, 0.2f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(region->uvs[i], rotated[i]) << i;

    // A region with an original size of 0 (a malformed "orig" line) still gets finite corners.
    region->regionOriginalWidth = region->regionOriginalHeight = 0;
    region->rotation = 0;
    RegionAttachment_updateOffset(region);
    for (float value : region->offset) EXPECT_TRUE(std::isfinite(value));
    // 92.5 = 100 - 20 / 2 + 1 * (20 / 8): the scale matches the one the trimmed width of 8 gives.
    EXPECT_FLOAT_EQ(region->offset[0], 100 - 10 + 1 * 2.5f);
    Attachment_dispose(&region->super);
}

}  // namespace
}  // namespace skeleton_test
