// Fixture for armature runtime tests: hand-built armature and animation records registered in the
// data manager, a play head of 0.5 s per frame so that one step of 0.5 s is one frame, and a
// recorder of movement and frame events.
#pragma once

#include <string>
#include <vector>

#include "../../../engine/scene/DirectorGLTest.h"
#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCArmatureAnimation.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "editor/Armature/CCBone.h"
#include "editor/Armature/CCDatas.h"
#include "editor/Armature/CCDisplayManager.h"
#include "editor/Armature/CCTween.h"

namespace armature_test {

using namespace tarra::extension;
using tarra::CCPoint;

// make sets this as the animation interval and step passes it as the delta, so the two must stay
// equal for step counts to equal frame counts.
const float kFrame = 0.5f;

// Key is one key frame for addTrack. Every field after x has a default, so a brace list names only
// what it needs: {5, 50, 0, 0, 0, "lift"} sets frame 5, x 50 and the event "lift".
struct Key {
    int frame;
    float x;
    float y = 0;
    float skewX = 0;
    int displayIndex = 0;
    std::string event = "";
    int easing = 0;
    bool isTween = true;
};

// An empty parent name is the default; the tests use it for bones that get no parent bone.
inline CCBoneData* addBone(CCArmatureData* armature, const char* name, const char* parent = "", float x = 0,
                           float y = 0) {
    CCBoneData* bone = CCBoneData::create();
    bone->name = name;
    bone->parentName = parent;
    bone->x = x;
    bone->y = y;
    armature->addBoneData(bone);
    return bone;
}

// Adds one frame per Key, in list order. skewY is always the negative of skewX, so a Key carries a
// single angle.
inline CCMovementBoneData* addTrack(CCMovementData* movement, const char* bone, const std::vector<Key>& keys,
                                    float delay = 0) {
    CCMovementBoneData* track = CCMovementBoneData::create();
    track->name = bone;
    track->delay = delay;
    for (const Key& k : keys) {
        CCFrameData* frame = CCFrameData::create();
        frame->frameIndex = k.frame;
        frame->x = k.x;
        frame->y = k.y;
        frame->skewX = k.skewX;
        frame->skewY = -k.skewX;
        frame->displayIndex = k.displayIndex;
        frame->eventName = k.event;
        frame->tweenEasing = k.easing;
        frame->isTween = k.isTween;
        track->addFrameData(frame);
    }
    movement->addMovementBoneData(track);
    return track;
}

// duration is a count of frames; durationTo is stored as given.
inline CCMovementData* addMovement(CCAnimationData* animation, const char* name, int duration, bool loop,
                                   int durationTo = 0) {
    CCMovementData* movement = CCMovementData::create();
    movement->name = name;
    movement->duration = duration;
    movement->loop = loop;
    movement->durationTo = durationTo;
    animation->addMovement(movement);
    return movement;
}

// Keeps movement events as "type:id" and frame events as "bone:event@keyFrame/playFrame". poses
// gets the bone's tween x at each frame event, so it lines up with frames until a test clears
// frames.
class EventLog : public tarra::CCObject {
public:
    void onMovement(CCArmature*, MovementEventType type, const char* id) {
        movements.push_back(std::to_string(type) + ":" + id);
    }
    void onFrame(CCBone* bone, const char* name, int keyFrame, int playFrame) {
        frames.push_back(bone->getName() + ":" + name + "@" + std::to_string(keyFrame) + "/" +
                         std::to_string(playFrame));
        // Bones have their pose for the frame when events arrive.
        poses.push_back(bone->getTweenData()->x);
    }
    std::vector<std::string> movements;
    std::vector<std::string> frames;
    std::vector<float> poses;
};

class ArmatureRuntimeTest : public tarra_test::DirectorGLTest {
protected:
    // The cleanup loop runs before the purge and the base TearDown, so no scheduled armature
    // outlives the data manager it reads from.
    void TearDown() override {
        // Armatures schedule their update and the scheduler retains them until they are cleaned up.
        for (CCArmature* armature : m_made) armature->cleanup();
        m_made.clear();
        CCArmatureDataManager::purge();
        DirectorGLTest::TearDown();
    }

    // Registers armature and animation data under `name` and returns them for filling.
    void registerArmature(const char* name, CCArmatureData** armature, CCAnimationData** animation,
                          float version = 0.1f) {
        *armature = CCArmatureData::create();
        (*armature)->name = name;
        (*armature)->dataVersion = version;
        *animation = CCAnimationData::create();
        (*animation)->name = name;
        CCArmatureDataManager::shared()->addArmatureData(name, *armature, "");
        CCArmatureDataManager::shared()->addAnimationData(name, *animation, "");
    }

    // With no name the armature is created unnamed, which the tests show registers empty records
    // under "new_armature". Every armature is kept in m_made so TearDown can clean it up.
    CCArmature* make(const char* name = nullptr) {
        CCArmature* armature = name != nullptr ? CCArmature::create(name) : CCArmature::create();
        armature->getAnimation()->setAnimationInternal(kFrame);
        m_made.push_back(armature);
        return armature;
    }

    std::vector<CCArmature*> m_made;

    // Calls update directly with kFrame, without the scheduler.
    static void step(CCArmature* armature, int frames = 1) {
        for (int i = 0; i < frames; ++i) armature->update(kFrame);
    }
};

}  // namespace armature_test
