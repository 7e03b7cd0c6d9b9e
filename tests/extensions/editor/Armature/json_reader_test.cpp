/*
 * Tests JSON decoding by CCDataReaderHelper into the manager's records, plus one comparison
 * against the XML reader. decode passes the text with a path; the path becomes the config key and
 * the base for relative paths inside the document. decodeFrames wraps a frame list in a document
 * with one movement "m" and one movement bone "bone", at a chosen format version. Version changes
 * how frames are read: older documents give running indices from durations and a closing frame,
 * lower ones mend skews, and the colour form changes. The tests also cover wrongly typed values
 * and malformed text, which must log the path and register nothing.
 */
#include <climits>
#include <cmath>
#include <string>

#include "ArmatureTest.h"

using namespace tarra;
using namespace tarra::extension;

namespace tarra_test {
namespace {

class ArmatureJsonTest : public ArmatureTest {
protected:
    // The length is passed explicitly, so the reader does not depend on a terminating zero.
    bool decode(const std::string& json, const char* path = "dir/hero.json") {
        return CCDataReaderHelper::addDataFromJsonText(json.data(), json.size(), path);
    }

    // A document with an armature of the given version and one movement bone "bone" with frames.
    CCMovementBoneData* decodeFrames(const char* version, const std::string& frames) {
        const std::string json = std::string("{\"armature_data\":[{\"name\":\"hero\",\"version\":") +
                                 version +
                                 "}],\"animation_data\":[{\"name\":\"hero\",\"mov_data\":[{\"name\":\"m\","
                                 "\"mov_bone_data\":[{\"name\":\"bone\",\"dl\":0.5,\"frame_data\":[" +
                                 frames + "]}]}]}]}";
        // EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
        // void.
        EXPECT_TRUE(decode(json));
        CCAnimationData* animation = manager->getAnimationData("hero");
        // Returns null when decoding failed, so the caller's ASSERT_NE stops the test.
        if (animation == nullptr || animation->getMovement("m") == nullptr) return nullptr;
        return animation->getMovement("m")->getMovementBoneData("bone");
    }
};

TEST_F(ArmatureJsonTest, DecodesArmatureBonesAndDisplays) {
    // Both a read scale and a content scale are set, and the positions below still come back as
    // written.
    CCDataReaderHelper::setPositionReadScale(2.0f);
    const std::string json = R"({"content_scale":0.5,
      "armature_data":[{"name":"hero","version":1.2,"bone_data":[
        {"name":"body","x":10,"y":4,"z":2,"kX":0.5,"kY":-0.5,"cX":2,"cY":3,"color":{"a":10,"r":20},
         "display_data":[{"displayType":0,"name":"body.png","skin_data":[{"x":8,"cX":2,"kY":0.1}]},
                         {"displayType":1,"name":"child"},
                         {"displayType":2,"plist":"fx/fire.plist"},
                         {"displayType":5,"name":"ignored"}]},
        {"name":"arm","parent":"body"}]}]})";
    ASSERT_TRUE(decode(json));
    CCArmatureData* armature = manager->getArmatureData("hero");
    ASSERT_NE(armature, nullptr);
    EXPECT_FLOAT_EQ(armature->dataVersion, 1.2f);
    CCBoneData* body = armature->getBoneData("body");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->x, 10.0f);
    EXPECT_FLOAT_EQ(body->y, 4.0f);
    EXPECT_EQ(body->zOrder, 2);
    EXPECT_FLOAT_EQ(body->skewX, 0.5f);
    EXPECT_FLOAT_EQ(body->skewY, -0.5f);
    EXPECT_FLOAT_EQ(body->scaleX, 2.0f);
    // An object colour turns useColor on; channels it omits, such as g, stay at 255.
    EXPECT_TRUE(body->useColor);
    EXPECT_EQ(body->a, 10);
    EXPECT_EQ(body->r, 20);
    EXPECT_EQ(body->g, 255);

    ASSERT_EQ(body->displayDataList.count(), 4u);
    auto* sprite = static_cast<CCSpriteDisplayData*>(body->getDisplayData(0));
    EXPECT_EQ(sprite->displayName, "body.png");
    EXPECT_FLOAT_EQ(sprite->skinData.x, 8.0f);
    EXPECT_FLOAT_EQ(sprite->skinData.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(sprite->skinData.skewY, 0.1f);
    EXPECT_EQ(body->getDisplayData(1)->displayType, 1);
    EXPECT_EQ(static_cast<CCArmatureDisplayData*>(body->getDisplayData(1))->displayName, "child");
    // A particle plist is resolved against the document's directory, so "fx/fire.plist" under
    // "dir/hero.json" becomes "dir/fx/fire.plist".
    EXPECT_EQ(static_cast<CCParticleDisplayData*>(body->getDisplayData(2))->plist, "dir/fx/fire.plist");
    // An unknown display type still yields a sprite display that keeps the type code but reads no
    // name.
    auto* other = dynamic_cast<CCSpriteDisplayData*>(body->getDisplayData(3));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->displayType, 5);
    EXPECT_TRUE(other->displayName.empty());

    EXPECT_EQ(armature->getBoneData("arm")->parentName, "body");
    EXPECT_FALSE(armature->getBoneData("arm")->useColor);
    EXPECT_EQ(manager->getRelativeData("dir/hero.json")->armatureNames, std::vector<std::string>{"hero"});
}

TEST_F(ArmatureJsonTest, OldVersionsUseDurationsRunningIndicesAndAClosingFrame) {
    // At version 0.2 durations give running indices (0, then 0 + 5 = 5, then 5 + 3 = 8) and "fi"
    // is ignored; a closing frame is added at 8, which is also the bone's duration.
    CCMovementBoneData* bone =
        decodeFrames("0.2", R"({"dr":5,"fi":9,"kX":3.0},{"dr":3,"kX":-3.0,"color":[{"a":7}]})");
    ASSERT_NE(bone, nullptr);
    ASSERT_EQ(bone->frameList.count(), 3u);
    EXPECT_EQ(bone->getFrameData(0)->frameIndex, 0);
    EXPECT_EQ(bone->getFrameData(1)->frameIndex, 5);
    EXPECT_EQ(bone->getFrameData(2)->frameIndex, 8);
    EXPECT_EQ(bone->duration, 8.0f);
    EXPECT_FLOAT_EQ(bone->delay, 0.5f);
    // Skew pass below 1.0; array colour below 1.1.
    EXPECT_NEAR(bone->getFrameData(0)->skewX, 3.0 - 2 * M_PI, 1e-5);
    EXPECT_EQ(bone->getFrameData(1)->a, 7);
}

TEST_F(ArmatureJsonTest, RunningIndicesStopAtTheLargestFrameNumber) {
    // The running index saturates: 0 + INT_MAX = INT_MAX, and adding 5 or 3 stays at INT_MAX, as
    // does the closing frame, giving four frames.
    CCMovementBoneData* bone = decodeFrames("0.2", R"({"dr":2147483647},{"dr":5},{"dr":3})");
    ASSERT_NE(bone, nullptr);
    ASSERT_EQ(bone->frameList.count(), 4u);
    EXPECT_EQ(bone->getFrameData(0)->frameIndex, 0);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(bone->getFrameData(i)->frameIndex, INT_MAX) << "frame " << i;
}

TEST_F(ArmatureJsonTest, MiddleVersionsReadFrameIndicesAndStillMendSkews) {
    // At 0.5 "fi" is read as given, "dr" no longer sets the frame duration, no closing frame is
    // added and the bone duration stays 0; skews are still mended.
    CCMovementBoneData* bone = decodeFrames("0.5", R"({"dr":5,"fi":0,"kX":3.0},{"fi":6,"kX":-3.0})");
    ASSERT_NE(bone, nullptr);
    ASSERT_EQ(bone->frameList.count(), 2u);
    EXPECT_EQ(bone->getFrameData(1)->frameIndex, 6);
    EXPECT_EQ(bone->getFrameData(0)->duration, 1);
    EXPECT_EQ(bone->duration, 0.0f);
    EXPECT_NEAR(bone->getFrameData(0)->skewX, 3.0 - 2 * M_PI, 1e-5);
}

TEST_F(ArmatureJsonTest, NewVersionsKeepSkewsAndReadObjectColours) {
    // At 1.2 skews are kept as written and only the object form of colour is read, so the array
    // colour on the second frame is ignored.
    CCMovementBoneData* bone = decodeFrames(
        "1.2", R"({"fi":0,"kX":3.0,"twE":2,"dI":-1,"bd":1,"tweenFrame":false,"evt":"hit","color":{"r":1}},
                 {"fi":4,"kX":-3.0,"color":[{"r":9}]})");
    ASSERT_NE(bone, nullptr);
    CCFrameData* first = bone->getFrameData(0);
    EXPECT_FLOAT_EQ(first->skewX, 3.0f);
    EXPECT_EQ(first->tweenEasing, 2);
    EXPECT_EQ(first->displayIndex, -1);
    EXPECT_EQ(first->blendType, 1);
    EXPECT_FALSE(first->isTween);
    EXPECT_EQ(first->eventName, "hit");
    EXPECT_TRUE(first->useColor);
    EXPECT_EQ(first->r, 1);
    EXPECT_FALSE(bone->getFrameData(1)->useColor);
}

TEST_F(ArmatureJsonTest, MovementsTexturesAndReversedContours) {
    const std::string json = R"({"animation_data":[{"name":"a","mov_data":[
        {"name":"walk","dr":10,"to":2,"drTW":8,"lp":false,"sc":0.5,"twE":2},{"name":"idle"}]}],
      "texture_data":[{"name":"arm","width":40,"height":80,"pX":0.25,"contour_data":[
        {"vertex":[{"x":1,"y":1},{"x":2,"y":2},{"x":3,"y":3}]}]}]})";
    ASSERT_TRUE(decode(json));
    CCAnimationData* animation = manager->getAnimationData("a");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->movementNames, (std::vector<std::string>{"walk", "idle"}));
    CCMovementData* walk = animation->getMovement("walk");
    EXPECT_EQ(walk->duration, 10);
    EXPECT_EQ(walk->durationTo, 2);
    EXPECT_EQ(walk->durationTween, 8);
    EXPECT_FALSE(walk->loop);
    EXPECT_FLOAT_EQ(walk->scale, 0.5f);
    EXPECT_EQ(walk->tweenEasing, 2);
    // A movement without "lp" loops.
    EXPECT_TRUE(animation->getMovement("idle")->loop);

    CCTextureData* texture = manager->getTextureData("arm");
    ASSERT_NE(texture, nullptr);
    EXPECT_FLOAT_EQ(texture->width, 40.0f);
    EXPECT_FLOAT_EQ(texture->pivotX, 0.25f);
    // A decoded texture without "pY" gets 0, unlike the 0.5 default of a freshly created record.
    EXPECT_FLOAT_EQ(texture->pivotY, 0.0f);
    CCContourData* contour = texture->getContourData(0);
    ASSERT_EQ(contour->vertexList.count(), 3u);
    // Contour vertices are stored in reverse of the document order.
    const float expectedX[] = {3, 2, 1};
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<CCContourVertex2*>(contour->vertexList.objectAtIndex(i))->x, expectedX[i]);
    }
}

TEST_F(ArmatureJsonTest, ValuesOfTheWrongTypeTakeTheirDefaults) {
    // Each value has the wrong type: a numeric name reads as "", version "x" leaves 0.1, an object
    // instead of a bone array gives no bones, 1e30 is clamped to INT_MAX, and lp 1 leaves the
    // default loop.
    const std::string json = R"({"content_scale":"big","armature_data":[7,{"name":5,"version":"x",
        "bone_data":{"a":1}}],"animation_data":[{"name":"a","mov_data":[{"name":"m","dr":1e30,"lp":1,
        "mov_bone_data":[{"name":"b","frame_data":[{"dr":-2147483648},{"dr":-5},null]}]}]}]})";
    ASSERT_TRUE(decode(json));
    CCArmatureData* armature = manager->getArmatureData("");
    ASSERT_NE(armature, nullptr);
    EXPECT_FLOAT_EQ(armature->dataVersion, 0.1f);
    EXPECT_EQ(armature->boneDataByName.count(), 0u);
    CCMovementData* movement = manager->getAnimationData("a")->getMovement("m");
    EXPECT_EQ(movement->duration, 2147483647);
    EXPECT_TRUE(movement->loop);
    CCMovementBoneData* bone = movement->getMovementBoneData("b");
    EXPECT_EQ(bone->frameList.count(), 3u);
}

TEST_F(ArmatureJsonTest, MalformedDocumentsRegisterNothingAndSayWhy) {
    // Empty text, an unclosed document, a top-level array, a missing value and a bare string must
    // each fail.
    const char* documents[] = {"", "{\"armature_data\":[{\"name\":\"hero\"}", "[1,2]", "{\"a\":}",
                               "\"text\""};
    for (const char* document : documents) {
        bool decoded = true;
        // captureLog collects what the reader logs during the call, which must name the file.
        const std::string log = captureLog([&] { decoded = decode(document, "bad.json"); });
        EXPECT_FALSE(decoded) << document;
        EXPECT_NE(log.find("bad.json"), std::string::npos) << log;
        EXPECT_EQ(manager->getArmatureDataDictionary()->count(), 0u);
    }
}

// The same armature in both formats registers the same records.
TEST_F(ArmatureJsonTest, XmlAndJsonOfTheSameArmatureAgree) {
    // The XML frame has y = -6 where the JSON has 6, and they must decode equal, so one reader
    // flips the sign of y.
    const std::string xml =
        "<file version=\"2.0\"><armatures><armature name=\"hero\"><b name=\"body\" z=\"1\">"
        "<d name=\"body.png\"/></b></armature></armatures><animations><animation name=\"hero\">"
        "<mov name=\"walk\" dr=\"10\" to=\"2\" drTW=\"10\" lp=\"1\" twE=\"0\"><b name=\"body\" dl=\"0\">"
        "<f tarra_x=\"4\" tarra_y=\"-6\" kX=\"0\" kY=\"0\" cX=\"1\" cY=\"1\" dr=\"5\"/><f tarra_x=\"8\" "
        "dr=\"5\"/>"
        "</b></mov></animation></animations></file>";
    const std::string json = R"({"armature_data":[{"name":"hero","version":0.2,"bone_data":[
        {"name":"body","z":1,"display_data":[{"displayType":0,"name":"body.png"}]}]}],
      "animation_data":[{"name":"hero","mov_data":[{"name":"walk","dr":10,"to":2,"drTW":10,"lp":true,"twE":0,
        "mov_bone_data":[{"name":"body","dl":0,"frame_data":[{"x":4,"y":6,"dr":5},{"x":8,"dr":5}]}]}]}]})";
    ASSERT_TRUE(CCDataReaderHelper::addDataFromXmlText(xml.data(), xml.size(), "x.xml"));
    CCArmatureData* fromXml = manager->getArmatureData("hero");
    CCAnimationData* animationXml = manager->getAnimationData("hero");
    // Retained because decoding the JSON replaces the "hero" records in the manager, which could
    // otherwise free the XML ones.
    fromXml->retain();
    animationXml->retain();
    ASSERT_TRUE(decode(json, "x.json"));
    CCArmatureData* fromJson = manager->getArmatureData("hero");
    CCAnimationData* animationJson = manager->getAnimationData("hero");
    ASSERT_NE(fromXml, fromJson);

    EXPECT_EQ(fromXml->getBoneData("body")->zOrder, fromJson->getBoneData("body")->zOrder);
    EXPECT_EQ(
        static_cast<CCSpriteDisplayData*>(fromXml->getBoneData("body")->getDisplayData(0))->displayName,
        static_cast<CCSpriteDisplayData*>(fromJson->getBoneData("body")->getDisplayData(0))->displayName);
    CCMovementData* a = animationXml->getMovement("walk");
    CCMovementData* b = animationJson->getMovement("walk");
    EXPECT_EQ(a->duration, b->duration);
    EXPECT_EQ(a->durationTo, b->durationTo);
    EXPECT_EQ(a->loop, b->loop);
    CCMovementBoneData* boneA = a->getMovementBoneData("body");
    CCMovementBoneData* boneB = b->getMovementBoneData("body");
    ASSERT_EQ(boneA->frameList.count(), boneB->frameList.count());
    EXPECT_EQ(boneA->duration, boneB->duration);
    // The JSON is version 0.2, so its frame indices come from durations, like the XML, and can be
    // compared frame by frame.
    for (unsigned i = 0; i < boneA->frameList.count(); ++i) {
        CCFrameData* fa = boneA->getFrameData(static_cast<int>(i));
        CCFrameData* fb = boneB->getFrameData(static_cast<int>(i));
        EXPECT_EQ(fa->frameIndex, fb->frameIndex) << i;
        EXPECT_EQ(fa->duration, fb->duration) << i;
        EXPECT_FLOAT_EQ(fa->x, fb->x) << i;
        EXPECT_FLOAT_EQ(fa->y, fb->y) << i;
    }
    fromXml->release();
    animationXml->release();
}

}  // namespace
}  // namespace tarra_test
