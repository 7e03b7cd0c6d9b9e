/*
 * Checks how CCDataReaderHelper decodes armature XML into the shared data manager. decodeMovement
 * wraps bone markup in a document holding armature "hero" and movement "m", decodes it from memory
 * and looks the movement up, and decodeFrame goes one level further to the first frame of bone
 * "bone". The tests cover bones and displays, frame attributes whose position names depend on the
 * file version, tween easing, colour range, running frame indices with a closing frame, skew
 * continuity, parent-space frames, duplicates, index overflow, texture pivots, malformed input and
 * reader choice by extension. Tests that decode "hero" more than once purge the manager and fetch
 * it again in between.
 */
#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "ArmatureTest.h"

using namespace tarra;
using namespace tarra::extension;

namespace tarra_test {
namespace {

// Degrees-to-radians factor (π/180), used to convert skew attributes written in degrees.
const float kRad = 0.017453292f;

class ArmatureXmlTest : public ArmatureTest {
protected:
    // Decodes a document holding one movement "m" of armature "hero" with the given bones.
    CCMovementData* decodeMovement(const std::string& movementBones, const char* version = "2.0",
                                   const std::string& armatureBones = "") {
        // armatureBones goes inside the armature element, so tests can declare bone parents for
        // the movement's bones.
        const std::string xml =
            std::string("<file version=\"") + version + "\"><armatures><armature name=\"hero\">" +
            armatureBones + "</armature></armatures><animations><animation name=\"hero\"><mov name=\"m\">" +
            movementBones + "</mov></animation></animations></file>";
        // EXPECT rather than ASSERT, because the helper must return a value; a failed decode still
        // falls through to the lookup, which yields null if nothing was registered.
        EXPECT_TRUE(CCDataReaderHelper::addDataFromXmlText(xml.data(), xml.size(), "hero.xml"));
        CCAnimationData* animation = manager->getAnimationData("hero");
        return animation != nullptr ? animation->getMovement("m") : nullptr;
    }

    CCFrameData* decodeFrame(const std::string& attributes, const char* version = "2.0",
                             const std::string& children = "") {
        CCMovementData* movement =
            decodeMovement("<b name=\"bone\"><f " + attributes + ">" + children + "</f></b>", version);
        if (movement == nullptr) return nullptr;
        CCMovementBoneData* bone = movement->getMovementBoneData("bone");
        // Null when the bone is missing or has no frames, so callers can ASSERT on the result.
        return bone != nullptr && bone->frameList.count() > 0 ? bone->getFrameData(0) : nullptr;
    }
};

TEST_F(ArmatureXmlTest, DecodesArmaturesBonesAndDisplays) {
    const std::string xml =
        "<file version=\"2.0\"><armatures><armature name=\"hero\">"
        "<b name=\"body\" z=\"3\"><d name=\"body.png\" isArmature=\"0\"/><d name=\"child\" isArmature=\"1\"/>"
        "<d/></b><b name=\"arm\" parent=\"body\"/></armature></armatures></file>";
    ASSERT_TRUE(CCDataReaderHelper::addDataFromXmlText(xml.data(), xml.size(), "dir/hero.xml"));
    CCArmatureData* armature = manager->getArmatureData("hero");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->name, "hero");
    EXPECT_EQ(armature->retainCount(), 1u);
    CCBoneData* body = armature->getBoneData("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->zOrder, 3);
    EXPECT_TRUE(body->parentName.empty());
    // The empty <d/> is still kept as a third display, with type 0 like a sprite, while
    // isArmature="1" gives type 1.
    ASSERT_EQ(body->displayDataList.count(), 3u);
    EXPECT_EQ(body->getDisplayData(0)->displayType, 0);
    EXPECT_EQ(static_cast<CCSpriteDisplayData*>(body->getDisplayData(0))->displayName, "body.png");
    EXPECT_EQ(body->getDisplayData(1)->displayType, 1);
    EXPECT_EQ(static_cast<CCArmatureDisplayData*>(body->getDisplayData(1))->displayName, "child");
    EXPECT_EQ(body->getDisplayData(2)->displayType, 0);
    EXPECT_EQ(armature->getBoneData("arm")->parentName, "body");
    // Relative data is keyed by the path exactly as passed, here "dir/hero.xml", and records the
    // armature names it brought in.
    EXPECT_EQ(manager->getRelativeData("dir/hero.xml")->armatureNames, std::vector<std::string>{"hero"});
}

TEST_F(ArmatureXmlTest, FrameAttributesAndVersionedPositionNames) {
    // The read scale belongs to the helper, not the manager, so it still applies after the purge
    // below.
    CCDataReaderHelper::setPositionReadScale(2.0f);
    CCFrameData* frame = decodeFrame(
        "x=\"1\" y=\"10\" tarra_x=\"3\" tarra_y=\"10\" cX=\"2\" cY=\"0.5\" kX=\"90\" kY=\"90\" dr=\"4\" "
        "dI=\"1\" "
        "z=\"6\" bd=\"2\" mov=\"jump\" evt=\"hit\" sd=\"s\" sdE=\"e\"");
    ASSERT_NE(frame, nullptr);
    // Under version 2.0, tarra_x and tarra_y are read and x and y ignored: 3 × 2 = 6, and y 10
    // becomes −20, flipped as well as scaled. kY 90 is likewise negated, while kX keeps its sign.
    EXPECT_FLOAT_EQ(frame->x, 6.0f);
    EXPECT_FLOAT_EQ(frame->y, -20.0f);
    EXPECT_FLOAT_EQ(frame->scaleX, 2.0f);
    EXPECT_FLOAT_EQ(frame->scaleY, 0.5f);
    EXPECT_FLOAT_EQ(frame->skewX, 90 * kRad);
    EXPECT_FLOAT_EQ(frame->skewY, -90 * kRad);
    EXPECT_EQ(frame->duration, 4);
    EXPECT_EQ(frame->displayIndex, 1);
    EXPECT_EQ(frame->zOrder, 6);
    EXPECT_EQ(frame->blendType, 2);
    EXPECT_EQ(frame->movementName, "jump");
    EXPECT_EQ(frame->eventName, "hit");
    EXPECT_EQ(frame->soundName, "s");
    EXPECT_EQ(frame->soundEffectName, "e");
    // No colorTransform child, so the frame does not use colour.
    EXPECT_FALSE(frame->useColor);

    CCArmatureDataManager::purge();
    manager = CCArmatureDataManager::shared();
    // Under version 1.9 the plain x is read instead: 1 × 2 = 2.
    frame = decodeFrame("x=\"1\" tarra_x=\"3\"", "1.9");
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->x, 2.0f);
}

TEST_F(ArmatureXmlTest, TweenEasingAttribute) {
    // Non-numeric text ("NaN", "abc") reads as 0, and "2" must come out as 3 while "5" and "-1"
    // pass through.
    const std::pair<const char*, int> cases[] = {{"NaN", 0}, {"2", 3}, {"5", 5}, {"abc", 0}, {"-1", -1}};
    for (const auto& c : cases) {
        CCArmatureDataManager::purge();
        manager = CCArmatureDataManager::shared();
        CCMovementData* movement =
            decodeMovement(std::string("<b name=\"bone\"><f twE=\"") + c.first + "\"/></b>");
        ASSERT_NE(movement, nullptr);
        EXPECT_EQ(movement->getMovementBoneData("bone")->getFrameData(0)->tweenEasing, c.second) << c.first;
    }
    // The movement-level attributes are read without a version attribute: dr, to and drTW give the
    // three durations, lp 0 turns looping off, and twE 2 again becomes 3.
    const std::string xml =
        "<file><animations><animation name=\"a\"><mov name=\"m\" dr=\"10\" to=\"2\" drTW=\"8\" lp=\"0\" "
        "twE=\"2\"/>"
        "</animation></animations></file>";
    ASSERT_TRUE(CCDataReaderHelper::addDataFromXmlText(xml.data(), xml.size(), "a.xml"));
    CCMovementData* movement = manager->getAnimationData("a")->getMovement("m");
    EXPECT_EQ(movement->duration, 10);
    EXPECT_EQ(movement->durationTo, 2);
    EXPECT_EQ(movement->durationTween, 8);
    EXPECT_FALSE(movement->loop);
    EXPECT_EQ(movement->tweenEasing, 3);
}

TEST_F(ArmatureXmlTest, ColourTransformChannelsStayInByteRange) {
    struct Case {
        const char* attributes;
        int a, r, g, b;
    } cases[] = {
        {"aM=\"50\"", 227, 100, 100, 100},
        // 2.55 x 100 is just below 255 in binary: truncated.
        {"a=\"0\" r=\"255\" g=\"-10\" b=\"0\" aM=\"100\" rM=\"100\" gM=\"0\" bM=\"0\"", 254, 255, 0, 0},
        {"a=\"0\" aM=\"99999999\"", 255, 100, 100, 100},
    };
    for (const Case& c : cases) {
        CCArmatureDataManager::purge();
        manager = CCArmatureDataManager::shared();
        // The colour transform is a child element of the frame, so decodeFrame's third argument is
        // used.
        CCFrameData* frame = decodeFrame("", "2.0", std::string("<colorTransform ") + c.attributes + "/>");
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->useColor);
        EXPECT_EQ(frame->a, c.a) << c.attributes;
        EXPECT_EQ(frame->r, c.r) << c.attributes;
        EXPECT_EQ(frame->g, c.g) << c.attributes;
        EXPECT_EQ(frame->b, c.b) << c.attributes;
    }
}

TEST_F(ArmatureXmlTest, FramesGetRunningIndicesAndAClosingFrame) {
    CCMovementData* movement = decodeMovement(
        "<b name=\"bone\" dl=\"0.5\" sc=\"2\"><f dr=\"5\" kX=\"10\"/><f dr=\"3\"/><f dr=\"4\" dI=\"2\"/></b>"
        "<b name=\"empty\" dl=\"-0.5\"/><b name=\"zero\" dl=\"0\"/>");
    ASSERT_NE(movement, nullptr);
    CCMovementBoneData* bone = movement->getMovementBoneData("bone");
    // Three frames plus a closing frame: durations 5, 3 and 4 give indices 0, 5 and 8. The closing
    // frame sits at 8 + 4 = 12, copying the last frame's duration 4 and display index 2, and the
    // bone's duration is 12.
    ASSERT_EQ(bone->frameList.count(), 4u);
    const int indices[] = {0, 5, 8, 12};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bone->getFrameData(i)->frameIndex, indices[i]);
    EXPECT_EQ(bone->duration, 12.0f);
    EXPECT_EQ(bone->getFrameData(3)->duration, 4);
    EXPECT_EQ(bone->getFrameData(3)->displayIndex, 2);
    // dl 0.5 and dl −0.5 both come out as delay −0.5, while dl 0 gives 0.
    EXPECT_FLOAT_EQ(bone->delay, -0.5f);
    EXPECT_FLOAT_EQ(bone->scale, 2.0f);

    CCMovementBoneData* empty = movement->getMovementBoneData("empty");
    // A bone with no frames gets no closing frame and duration 0.
    EXPECT_EQ(empty->frameList.count(), 0u);
    EXPECT_EQ(empty->duration, 0.0f);
    EXPECT_FLOAT_EQ(empty->delay, -0.5f);
    EXPECT_FLOAT_EQ(movement->getMovementBoneData("zero")->delay, 0.0f);
}

TEST_F(ArmatureXmlTest, SkewsAreMadeContinuousBackwards) {
    // Degrees in the file; kX 171.9 ~ 3.0 rad and -171.9 ~ -3.0 rad.
    CCMovementData* movement =
        decodeMovement("<b name=\"bone\"><f kX=\"171.9\" dr=\"1\"/><f kX=\"-171.9\" dr=\"1\"/></b>");
    ASSERT_NE(movement, nullptr);
    CCMovementBoneData* bone = movement->getMovementBoneData("bone");
    const float first = bone->getFrameData(0)->skewX;
    const float second = bone->getFrameData(1)->skewX;
    // 171.9° is about 3.0003 rad and −171.9° about −3.0003, a jump of about 6.0. The first frame
    // is shifted by −2π to about −3.283, leaving a step of about 0.28 to the second.
    EXPECT_NEAR(first, 171.9f * kRad - 2 * M_PI, 1e-5);
    EXPECT_LE(std::fabs(second - first), M_PI);
}

TEST_F(ArmatureXmlTest, ChildFramesAreMovedIntoTheirParentsSpace) {
    CCMovementData* movement = decodeMovement(
        "<b name=\"body\"><f tarra_x=\"10\" tarra_y=\"0\" dr=\"2\"/><f tarra_x=\"20\" tarra_y=\"0\" "
        "dr=\"2\"/></b>"
        "<b name=\"arm\"><f tarra_x=\"15\" tarra_y=\"0\" dr=\"1\"/><f tarra_x=\"15\" dr=\"1\"/>"
        "<f tarra_x=\"25\" dr=\"2\"/></b>",
        "2.0", "<b name=\"body\"/><b name=\"arm\" parent=\"body\"/>");
    ASSERT_NE(movement, nullptr);
    CCMovementBoneData* arm = movement->getMovementBoneData("arm");
    // Frames at durations 1, 1 and 2 sit at indices 0, 1 and 2, with a closing frame at 4. Each is
    // moved by the body frame covering its index: 15 − 10, 15 − 10 and 25 − 20 all give 5.
    ASSERT_EQ(arm->frameList.count(), 4u);
    // Frames 0 and 1 lie in the parent's first frame (x 10), frame 2 in its second (x 20).
    EXPECT_NEAR(arm->getFrameData(0)->x, 5, 1e-4);
    EXPECT_NEAR(arm->getFrameData(1)->x, 5, 1e-4);
    EXPECT_NEAR(arm->getFrameData(2)->x, 5, 1e-4);
    // The parent itself is not moved.
    EXPECT_NEAR(movement->getMovementBoneData("body")->getFrameData(1)->x, 20, 1e-4);
}

TEST_F(ArmatureXmlTest, DuplicateMovementBonesKeepTheFirst) {
    CCMovementData* movement =
        decodeMovement("<b name=\"bone\"><f dr=\"2\"/></b><b name=\"bone\"><f dr=\"7\"/></b>");
    ASSERT_NE(movement, nullptr);
    // The second "bone" (duration 7) is ignored, so the first one's duration of 2 stands.
    EXPECT_EQ(movement->getMovementBoneData("bone")->duration, 2.0f);
}

TEST_F(ArmatureXmlTest, FrameIndicesStopAtTheLargestFrameNumber) {
    // The first frame's duration is INT_MAX, so 2147483647 + 5 would overflow the closing frame's
    // index.
    CCMovementData* movement = decodeMovement("<b name=\"bone\"><f dr=\"2147483647\"/><f dr=\"5\"/></b>");
    ASSERT_NE(movement, nullptr);
    CCMovementBoneData* bone = movement->getMovementBoneData("bone");
    ASSERT_NE(bone, nullptr);
    // Two frames plus the closing frame.
    ASSERT_EQ(bone->frameList.count(), 3u);
    EXPECT_EQ(bone->getFrameData(0)->frameIndex, 0);
    EXPECT_EQ(bone->getFrameData(1)->frameIndex, INT_MAX);
    EXPECT_EQ(bone->getFrameData(2)->frameIndex, INT_MAX) << "the closing frame";
}

TEST_F(ArmatureXmlTest, TexturePivotsAndContours) {
    const std::string xml =
        "<file version=\"2.0\"><TextureAtlas>"
        "<SubTexture name=\"arm\" tarra_pX=\"10\" tarra_pY=\"20\" width=\"40\" height=\"80\">"
        "<con><con_vt x=\"1\" y=\"2\"/><con_vt x=\"3\" y=\"4\"/></con></SubTexture>"
        "<SubTexture name=\"flat\" tarra_pX=\"10\" tarra_pY=\"20\" height=\"80\"/>"
        "</TextureAtlas></file>";
    ASSERT_TRUE(CCDataReaderHelper::addDataFromXmlText(xml.data(), xml.size(), "t.xml"));
    CCTextureData* arm = manager->getTextureData("arm");
    ASSERT_NE(arm, nullptr);
    // The pivot is taken as a fraction of the size, with y flipped: 10 / 40 = 0.25, and 1 − 20 /
    // 80 = 0.75.
    EXPECT_FLOAT_EQ(arm->pivotX, 0.25f);
    EXPECT_FLOAT_EQ(arm->pivotY, 0.75f);
    ASSERT_EQ(arm->contourDataList.count(), 1u);
    CCContourData* contour = arm->getContourData(0);
    ASSERT_EQ(contour->vertexList.count(), 2u);
    auto* vertex = static_cast<CCContourVertex2*>(contour->vertexList.objectAtIndex(1));
    EXPECT_EQ(vertex->x, 3.0f);
    // Contour vertices keep x and have y negated, as frame positions do.
    EXPECT_EQ(vertex->y, -4.0f);

    // Without a width the pivot would not be finite: the centre is kept.
    CCTextureData* flat = manager->getTextureData("flat");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->pivotX, 0.5f);
    EXPECT_EQ(flat->pivotY, 0.5f);
}

TEST_F(ArmatureXmlTest, MalformedDocumentsRegisterNothingAndSayWhy) {
    // An empty input, an unclosed element, text that is not XML, and a bare declaration with no
    // file element.
    const char* documents[] = {"", "<file><armatures><armature name=\"a\">", "not xml at all <", "<?xml?>"};
    for (const char* document : documents) {
        bool decoded = true;
        const std::string log = captureLog([&] {
            decoded = CCDataReaderHelper::addDataFromXmlText(document, std::strlen(document), "bad.xml");
        });
        EXPECT_FALSE(decoded) << document;
        // Every failure must log the name passed in and leave the armature dictionary empty.
        EXPECT_NE(log.find("bad.xml"), std::string::npos) << log;
        EXPECT_EQ(manager->getArmatureDataDictionary()->count(), 0u);
    }
}

TEST_F(ArmatureXmlTest, FileLoadsChooseTheReaderByExactExtension) {
    const std::string xml = "<file><armatures><armature name=\"hero\"/></armatures></file>";
    const std::string upper = writeFile("hero.XML", xml);
    // The extension is matched with case, so "hero.XML" registers nothing.
    CCDataReaderHelper::addDataFromFile(upper.c_str());
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);

    const std::string missing = dir + "missing.xml";
    const std::string log = captureLog([&] { CCDataReaderHelper::addDataFromFile(missing.c_str()); });
    EXPECT_NE(log.find("missing.xml"), std::string::npos);

    // Both paths count as loaded: a second load does nothing even once the file exists.
    writeFile("missing.xml", xml);
    CCDataReaderHelper::addDataFromFile(missing.c_str());
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
    // Removing the config clears its loaded mark, which is what lets the next add actually read
    // the file.
    CCDataReaderHelper::removeConfigFile(missing.c_str());
    CCDataReaderHelper::addDataFromFile(missing.c_str());
    EXPECT_NE(manager->getArmatureData("hero"), nullptr);
}

}  // namespace
}  // namespace tarra_test
