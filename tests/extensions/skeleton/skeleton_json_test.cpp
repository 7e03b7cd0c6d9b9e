/*
 * Tests the skeleton JSON reader through the Reader helper, which reads JSON text into
 * SkeletonData against an atlas and keeps the error text of the last read. The fixture reads
 * kThreeRegionAtlas before each test, with page textures faked, and the regions that skins name
 * are looked up in it. Tests check the values read for bones, slots, skins and animations, which
 * faults fail the whole read, which faulty animations are dropped while the rest is kept, and how
 * file reads log failures.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkeletonTestSupport.h"
#include "skeleton/Animation.h"

namespace skeleton_test {
namespace {

// Members are destroyed in reverse order, so the atlas goes before the fake textures it was read
// with.
class SkeletonJsonReader : public ::testing::Test {
protected:
    void SetUp() override {
        atlas = readAtlas(kThreeRegionAtlas);
        ASSERT_NE(atlas, nullptr);
    }
    FakePageTextures textures;
    AtlasPtr atlas;
};

// Two bones with a mixed-case SCALEX key, two slots, a default skin plus a skin naming a slot the
// skeleton lacks, and an animation with rotate, translate, scale, attachment and color timelines
// beside an empty one.
const char* const kHero = R"({
 "Bones":[{"name":"root","x":10,"length":4},{"name":"arm","parent":"root","length":20,"x":5,"y":2,"rotation":90,"SCALEX":2}],
 "slots":[{"name":"armSlot","bone":"arm","color":"ff000080","attachment":"arm"},{"name":"plain","bone":"root"}],
 "skins":{"default":{"armSlot":{"arm":{"name":"red","x":1,"y":2,"rotation":0,"width":32,"height":16}},
                     "plain":{"green":{}}},
          "other":{"armSlot":{"arm":{"name":"blue"}},"nowhere":{"green":{}}}},
 "animations":{"wave":{
   "bones":{"arm":{"rotate":[{"time":0,"angle":0,"curve":[0.25,0,0.75,1]},{"time":1.5,"angle":45}],
                   "translate":[{"time":0,"x":0,"y":0,"curve":"stepped"},{"time":0.5,"x":3,"y":0}],
                   "scale":[{"time":2.25,"x":2,"y":2}]}},
   "slots":{"armSlot":{"attachment":[{"time":0.5,"name":null}],"color":[{"time":0,"color":"ff000080"}]}}},
  "empty":{}}})";

TEST_F(SkeletonJsonReader, ReadsBonesSlotsSkinsAndAnimations) {
    // Scale 0.5 applies to lengths, positions and sizes, but not to rotation or bone scale.
    Reader reader(atlas.get(), 0.5f);
    SkeletonDataPtr data = reader.read(kHero);
    ASSERT_NE(data, nullptr) << reader.error;
    EXPECT_EQ(reader.error, "");

    ASSERT_EQ(data->boneCount, 2);
    const BoneData* arm = SkeletonData_findBone(data.get(), "arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->parent, data->bones[0]);
    // 20 * 0.5 = 10; x and y become 5 * 0.5 = 2.5 and 2 * 0.5 = 1.
    EXPECT_FLOAT_EQ(arm->length, 10);  // scaled
    EXPECT_FLOAT_EQ(arm->x, 2.5f);
    EXPECT_FLOAT_EQ(arm->y, 1);
    EXPECT_FLOAT_EQ(arm->rotation, 90);  // not scaled
    EXPECT_FLOAT_EQ(arm->scaleX, 2);     // keys in any letter case
    EXPECT_FLOAT_EQ(arm->scaleY, 1);

    const SlotData* slot = SkeletonData_findSlot(data.get(), "armSlot");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->boneData, arm);
    EXPECT_FLOAT_EQ(slot->r, 1);
    EXPECT_FLOAT_EQ(slot->g, 0);
    EXPECT_FLOAT_EQ(slot->b, 0);
    // ff000080 gives a = 0x80 / 255 = 128 / 255, about 0.50196.
    EXPECT_NEAR(slot->a, 0.50196f, 1e-5f);
    EXPECT_STREQ(slot->attachmentName, "arm");
    EXPECT_EQ(SkeletonData_findSlot(data.get(), "plain")->attachmentName, nullptr);
    EXPECT_EQ(SkeletonData_findSlotIndex(data.get(), "absent"), -1);

    ASSERT_EQ(data->skinCount, 2);
    ASSERT_NE(data->defaultSkin, nullptr);
    EXPECT_STREQ(data->defaultSkin->name, "default");
    // Filed under the key, made from the region named by "name".
    const Attachment* attachment = Skin_getAttachment(data->defaultSkin, 0, "arm");
    ASSERT_NE(attachment, nullptr);
    EXPECT_STREQ(attachment->name, "red");
    const RegionAttachment* region = reinterpret_cast<const RegionAttachment*>(attachment);
    EXPECT_EQ(region->rendererObject, Atlas_findRegion(atlas.get(), "red"));
    // x = 1 * 0.5 and width = 32 * 0.5; with height 16 * 0.5 = 8 and y = 2 * 0.5 = 1, the corner
    // offsets below come to -7.5 and -3.
    EXPECT_FLOAT_EQ(region->x, 0.5f);
    EXPECT_FLOAT_EQ(region->width, 16);
    EXPECT_FLOAT_EQ(region->offset[0], 0.5f - 8);  // corner 1 = centre - half size
    EXPECT_FLOAT_EQ(region->offset[1], 1 - 4);
    // Without "name" the key is the region name; defaults give a 32 x 32 attachment scaled to 16.
    const RegionAttachment* green =
        reinterpret_cast<const RegionAttachment*>(Skin_getAttachment(data->defaultSkin, 1, "green"));
    ASSERT_NE(green, nullptr);
    EXPECT_STREQ(green->super.name, "green");
    EXPECT_FLOAT_EQ(green->height, 16);
    // A skin entry for a slot no skeleton has is kept under -1 and never found by slot.
    const Skin* other = SkeletonData_findSkin(data.get(), "other");
    EXPECT_STREQ(Skin_getAttachmentName(other, -1, 0), "green");

    ASSERT_EQ(data->animationCount, 2);
    const Animation* wave = SkeletonData_findAnimation(data.get(), "wave");
    ASSERT_NE(wave, nullptr);
    // Rotate, translate and scale for the arm, then attachment and color for the slot, in the
    // order the casts below rely on.
    EXPECT_EQ(wave->timelineCount, 5);
    // 2.25 is the latest frame time across the timelines, the lone scale frame.
    EXPECT_FLOAT_EQ(wave->duration, 2.25f);
    // Translate frames are stored as time, x, y triples, so frames[3] starts the second frame.
    const BaseTimeline* translate = reinterpret_cast<const BaseTimeline*>(wave->timelines[1]);
    EXPECT_FLOAT_EQ(translate->frames[4], 1.5f);  // x of the second frame, scaled
    // A stepped curve is marked with -1 in the first curve slot.
    EXPECT_FLOAT_EQ(translate->super.curves[0], -1);
    const BaseTimeline* scale = reinterpret_cast<const BaseTimeline*>(wave->timelines[2]);
    EXPECT_FLOAT_EQ(scale->frames[1], 2);  // scale keys are not scaled
    const AttachmentTimeline* attachments = reinterpret_cast<const AttachmentTimeline*>(wave->timelines[3]);
    // A null attachment name in a frame is kept as nullptr.
    EXPECT_EQ(attachments->attachmentNames[0], nullptr);
    EXPECT_FLOAT_EQ(SkeletonData_findAnimation(data.get(), "empty")->duration, 0);
}

TEST_F(SkeletonJsonReader, FaultsFailTheWholeRead) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each fault leaves no data and sets the error shown: parents must appear earlier in the bone
    // list, slots must name an existing bone, attachment types must be known, colours must be
    // eight hex digits in a string, and parse failures add the text from the error position on.
    const Case cases[] = {
        {R"({"bones":[{"name":"a","parent":"b"},{"name":"b"}]})", "Parent bone not found: b"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"x"}]})", "Slot bone not found: x"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s"}]})", "Slot bone not found: "},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":{"default":{"s":{"x":{"type":"mesh"}}}}})",
         "Unknown attachment type: mesh"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":{"default":{"s":{"x":{"type":"regionSequence","name":"red"}}}}})",
         "Unknown attachment type: 1"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":{"default":{"s":{"x":{"name":"purple"}}}}})",
         "Region not found: purple"},
        {R"({"bones":[{"x":1}]})", "Bone without a name."},
        {R"({"bones":[{"name":"a"}],"slots":[{"bone":"a"}]})", "Slot without a name."},
        // An invalid colour is an error rather than -1 per channel (which would wrap to a byte of 1).
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"ff0000"}]})",
         "Invalid color: ff0000"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"zz000000"}]})",
         "Invalid color: zz000000"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":12345678}]})", "Invalid color: "},
        {R"({"bones":[{"name":"a"},])", "Invalid skeleton JSON: ]"},
        // Attachments in an array have no key, so no region name.
        {R"({"skins":{"default":{"s":[{"x":1}]}}})", "Region not found: "},
        {"", "Invalid skeleton JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new Reader per case keeps one case's error from carrying into the next.
        Reader reader(atlas.get());
        EXPECT_EQ(reader.read(c.json), nullptr);
        EXPECT_EQ(reader.error, c.error);
    }
}

TEST_F(SkeletonJsonReader, FaultyAnimationsAreLeftOutAndTheRestKept) {
    struct Case {
        const char* animation;
        const char* error;
    };
    // Timeline types are matched with exact case, unlike bone keys; an array under a bone gives
    // unnamed entries, so the type in the message is empty.
    const Case cases[] = {
        {R"({"bones":{"ghost":{"rotate":[]}}})", "Bone not found: ghost"},
        {R"({"slots":{"ghost":{"color":[]}}})", "Slot not found: ghost"},
        {R"({"bones":{"a":{"Rotate":[{"time":0}]}}})", "Invalid timeline type for a bone: Rotate"},
        {R"({"slots":{"s":{"flash":[{"time":0}]}}})", "Invalid timeline type for a slot: flash"},
        {R"({"slots":{"s":{"color":[{"time":0,"color":"red"}]}}})", "Invalid color: red"},
        {R"({"bones":{"a":[{"time":0}]}})", "Invalid timeline type for a bone: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        Reader reader(atlas.get());
        // Each bad animation comes before a good one with a single rotate frame at 0.5, so the
        // read must carry on past the fault.
        const std::string json =
            std::string(R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],)") +
            R"("animations":{"bad":)" + c.animation +
            R"(,"good":{"bones":{"a":{"rotate":[{"time":0.5,"angle":1}]}}}}})";
        SkeletonDataPtr data = reader.read(json);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(reader.error, c.error);
        ASSERT_EQ(data->animationCount, 1);
        EXPECT_STREQ(data->animations[0]->name, "good");
        // The good animation's duration is its only frame time.
        EXPECT_FLOAT_EQ(data->animations[0]->duration, 0.5f);
    }
}

TEST_F(SkeletonJsonReader, OddButHarmlessShapesReadWithoutCrashing) {
    // Sections that are not the expected arrays or objects, empty timelines, malformed curves and
    // frames that are not objects must be read or skipped without failing.
    const char* const cases[] = {
        R"({"bones":{"a":{"name":"a"}},"slots":5,"skins":[1,2],"animations":[]})",
        // Empty timelines are left out: they would have no last frame.
        R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[],"scale":{}}}}}})",
        R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[{"curve":[1]},{"curve":"fast"}]}}}}})",
        R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[5,"x",null]}}}}})",
    };
    for (const char* json : cases) {
        SCOPED_TRACE(json);
        Reader reader(atlas.get());
        SkeletonDataPtr data = reader.read(json);
        EXPECT_NE(data, nullptr) << reader.error;
    }
    // The second case is read again to show its empty timelines were left out entirely.
    Reader reader(atlas.get());
    SkeletonDataPtr data = reader.read(cases[1]);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->animations[0]->timelineCount, 0);
}

TEST_F(SkeletonJsonReader, FilesAreReadWholeAndFailuresLogged) {
    Reader reader(atlas.get());
    testing::internal::CaptureStdout();
    // reader.json exposes the underlying SkeletonJson so the file entry point can be called with
    // it.
    SkeletonDataPtr data(SkeletonJson_readSkeletonDataFile(reader.json, fixture("absent.json").c_str()));
    SkeletonDataPtr broken(SkeletonJson_readSkeletonDataFile(reader.json, fixture("broken.json").c_str()));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(broken, nullptr);
    // Each log line begins with the file path, then the reader's error.
    EXPECT_NE(log.find("absent.json: Unable to read skeleton file: "), std::string::npos) << log;
    EXPECT_NE(log.find("broken.json: Invalid skeleton JSON: ]}"), std::string::npos) << log;
}

TEST(SkeletonJsonErrors, MessagesAreCutAt255Characters) {
    FakePageTextures textures;
    AtlasPtr atlas = readAtlas(kThreeRegionAtlas);
    Reader reader(atlas.get());
    // A 400-character parent name pushes the error message past the cap.
    const std::string json = R"({"bones":[{"name":"a","parent":")" + std::string(400, 'p') + R"("}]})";
    EXPECT_EQ(reader.read(json), nullptr);
    EXPECT_EQ(reader.error.size(), 255u);
    // The cut keeps the start of the message.
    EXPECT_EQ(reader.error.rfind("Parent bone not found: ppp", 0), 0u);
}

}  // namespace
}  // namespace skeleton_test
