// A skeleton node that plays animations on one or more tracks, each an animation state advanced
// and applied every frame.
#pragma once

#include <vector>

#include "skeleton/AnimationState.h"
#include "skeleton/CCSkeleton.h"

namespace tarra {
namespace extension {

class CCSkeletonAnimation : public CCSkeleton {
public:
    static CCSkeletonAnimation* createWithData(SkeletonData* skeletonData);
    static CCSkeletonAnimation* createWithFile(const char* skeletonDataFile, Atlas* atlas, float scale = 1);
    static CCSkeletonAnimation* createWithFile(const char* skeletonDataFile, const char* atlasFile,
                                               float scale = 1);

    ~CCSkeletonAnimation() override;

    void update(float deltaTime) override;

    // Appends a track playing on the state data, or on a new one of the node's own when null.
    void addAnimationState(AnimationStateData* stateData = nullptr);
    // Replaces the track's state in place with a new one on the given state data.
    void setAnimationStateData(AnimationStateData* stateData, int stateIndex = 0);
    void setMix(const char* fromAnimation, const char* toAnimation, float duration, int stateIndex = 0);
    void setAnimation(const char* name, bool loop, int stateIndex = 0);
    void addAnimation(const char* name, bool loop, float delay = 0, int stateIndex = 0);
    void clearAnimation(int stateIndex = 0);

    // The track's state, null for a track that does not exist (track operations then do nothing).
    AnimationState* getAnimationState(int stateIndex = 0) const;
    int getAnimationStateCount() const { return static_cast<int>(m_states.size()); }

protected:
    CCSkeletonAnimation() = default;
    // The skeleton node's file reading, then the first track.
    template <typename AtlasSource>
    bool initWithFile(const char* skeletonDataFile, AtlasSource atlas, float scale);

private:
    friend class CCSkeleton;  // creates nodes through createFromFile

    std::vector<AnimationState*> m_states;
    std::vector<AnimationStateData*> m_stateDatas;
};

}  // namespace extension
}  // namespace tarra
