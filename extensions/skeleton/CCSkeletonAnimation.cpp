/*
 * Builds skeleton nodes that carry animation tracks and drives them each frame. Each track is an
 * animation state over a state data, kept in m_states by index, while m_stateDatas holds only the
 * state datas the node created itself and must dispose. Every update advances the base node,
 * scales the step by timeScale, updates and applies each track in index order to the skeleton,
 * then recomputes world transforms once. Track operations take an index and do nothing when
 * getAnimationState finds no such track.
 */
#include "skeleton/CCSkeletonAnimation.h"

#include <algorithm>

namespace tarra {
namespace extension {

template <typename AtlasSource>
bool CCSkeletonAnimation::initWithFile(const char* skeletonDataFile, AtlasSource atlas, float scale) {
    // The base node's file reading runs first, so addAnimationState can build its state data from
    // the loaded skeleton's data.
    if (!CCSkeleton::initWithFile(skeletonDataFile, atlas, scale)) return false;
    addAnimationState();
    return true;
}

CCSkeletonAnimation* CCSkeletonAnimation::createWithData(SkeletonData* skeletonData) {
    if (!skeletonData) return nullptr;
    CCSkeletonAnimation* node = new CCSkeletonAnimation();
    // initialize and setSkeletonData must come before addAnimationState, which reads
    // skeleton->data. Passing false leaves disposing the skeleton data to the caller.
    node->initialize();
    node->setSkeletonData(skeletonData, false);
    node->addAnimationState();
    node->autorelease();
    return node;
}

CCSkeletonAnimation* CCSkeletonAnimation::createWithFile(const char* skeletonDataFile, Atlas* atlas,
                                                         float scale) {
    CCSkeletonAnimation* node = new CCSkeletonAnimation();
    if (!node->initWithFile(skeletonDataFile, atlas, scale)) {
        // A failed read deletes the node directly, because it was never autoreleased.
        delete node;
        return nullptr;
    }
    node->addAnimationState();
    node->autorelease();
    return node;
}

CCSkeletonAnimation* CCSkeletonAnimation::createWithFile(const char* skeletonDataFile, const char* atlasFile,
                                                         float scale) {
    CCSkeletonAnimation* node = new CCSkeletonAnimation();
    if (!node->initWithFile(skeletonDataFile, atlasFile, scale)) {
        delete node;
        return nullptr;
    }
    node->addAnimationState();
    node->autorelease();
    return node;
}

CCSkeletonAnimation::~CCSkeletonAnimation() {
    // m_stateDatas holds only the state datas the node created. Those passed to addAnimationState
    // or setAnimationStateData stay the caller's.
    for (AnimationStateData* stateData : m_stateDatas) AnimationStateData_dispose(stateData);
    for (AnimationState* state : m_states) AnimationState_dispose(state);
}

void CCSkeletonAnimation::update(float deltaTime) {
    CCSkeleton::update(deltaTime);
    if (!skeleton) return;
    // Tracks advance by scaled time: with timeScale 0.5, a 0.02 s frame moves each track 0.01 s.
    deltaTime *= timeScale;
    for (AnimationState* state : m_states) {
        AnimationState_update(state, deltaTime);
        AnimationState_apply(state, skeleton);
    }
    // World transforms are recomputed once, after the last track has been applied.
    Skeleton_updateWorldTransform(skeleton);
}

void CCSkeletonAnimation::addAnimationState(AnimationStateData* stateData) {
    // With no state data given, a new one is made from the skeleton's data and recorded as owned,
    // so the destructor disposes it.
    if (!stateData) {
        stateData = AnimationStateData_create(skeleton ? skeleton->data : nullptr);
        if (!stateData) return;
        m_stateDatas.push_back(stateData);
    }
    AnimationState* state = AnimationState_create(stateData);
    // If state creation fails, no track is added, but a state data created above stays owned until
    // destruction.
    if (state) m_states.push_back(state);
}

void CCSkeletonAnimation::setAnimationStateData(AnimationStateData* stateData, int stateIndex) {
    AnimationState* state = getAnimationState(stateIndex);
    if (!state) return;
    // The replacement is created before anything is released, so a failed creation leaves the
    // track as it was.
    AnimationState* replacement = AnimationState_create(stateData);
    if (!replacement) return;
    // The old state data is disposed only if the node created it. The new one is not recorded as
    // owned.
    const auto owned = std::find(m_stateDatas.begin(), m_stateDatas.end(), state->data);
    if (owned != m_stateDatas.end()) {
        AnimationStateData_dispose(*owned);
        m_stateDatas.erase(owned);
    }
    AnimationState_dispose(state);
    // The track keeps its index, so other tracks' indices do not shift.
    m_states[static_cast<size_t>(stateIndex)] = replacement;
}

void CCSkeletonAnimation::setMix(const char* fromAnimation, const char* toAnimation, float duration,
                                 int stateIndex) {
    AnimationState* state = getAnimationState(stateIndex);
    if (state && state->data)
        AnimationStateData_setMixByName(state->data, fromAnimation, toAnimation, duration);
}

void CCSkeletonAnimation::setAnimation(const char* name, bool loop, int stateIndex) {
    if (AnimationState* state = getAnimationState(stateIndex))
        AnimationState_setAnimationByName(state, name, loop);
}

void CCSkeletonAnimation::addAnimation(const char* name, bool loop, float delay, int stateIndex) {
    if (AnimationState* state = getAnimationState(stateIndex)) {
        AnimationState_addAnimationByName(state, name, loop, delay);
    }
}

void CCSkeletonAnimation::clearAnimation(int stateIndex) {
    if (AnimationState* state = getAnimationState(stateIndex)) AnimationState_clearAnimation(state);
}

AnimationState* CCSkeletonAnimation::getAnimationState(int stateIndex) const {
    // Negative or too large indices give null. With one track, only index 0 is valid.
    if (stateIndex < 0 || static_cast<size_t>(stateIndex) >= m_states.size()) return nullptr;
    return m_states[static_cast<size_t>(stateIndex)];
}

}  // namespace extension
}  // namespace tarra
