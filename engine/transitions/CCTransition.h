// Scene transitions: a scene the director runs for a while in place of the outgoing scene. It
// holds the outgoing and the incoming scene (not as children), enters and exits them itself,
// draws both, animates them with ordinary actions and, when its animation ends, has the director
// replace it by the incoming scene. The director only tests whether a scene is one.
#pragma once

#include "scene/CCScene.h"

namespace tarra {

// Tag of the colour layer of the fade and cross-fade transitions.
constexpr int kSceneFade = int(0xFADEFADE);

// A transition that was never given its scenes (initialised as a plain scene) enters, draws and
// exits like an empty scene.
class CCTransitionScene : public CCScene {
public:
    CCTransitionScene() = default;
    ~CCTransitionScene() override;

    // Null when the scene is missing, is the running scene itself or cannot be initialised.
    static CCTransitionScene* create(float t, CCScene* scene);
    // The outgoing scene is the running one (for a transition still running, the scene it is
    // heading to), or an empty scene when nothing runs.
    virtual bool initWithDuration(float t, CCScene* scene);
    // Chooses the drawing order; the incoming scene is on top in the base.
    virtual void sceneOrder();

    // Touches stop; the outgoing scene starts to exit and the incoming one enters.
    void onEnter() override;
    // Touches resume; the outgoing scene exits and the incoming one has finished entering.
    void onExit() override;
    // Cleans up the outgoing scene too when the transition replaced it (not when pushed over it).
    void cleanup() override;
    void draw() override;

    // Resets both scenes and schedules the hand-over to the incoming scene.
    void finish();
    // The hand-over: the director replaces the transition by the incoming scene.
    void setNewScene(float dt);
    void hideOutShowIn();

    // Ends the transition at once, as if its animation had run out and its incoming scene had
    // replaced it. The director calls it when another scene change arrives while the transition
    // runs, then switches to the incoming scene before making that change.
    void finishNow();

    CCScene* getInScene() const { return m_pInScene; }
    CCScene* getOutScene() const { return m_pOutScene; }
    float getDuration() const { return m_fDuration; }
    bool isInSceneOnTop() const { return m_bIsInSceneOnTop; }

protected:
    // Both scenes back at rest: position, scale, rotation and camera.
    void resetScenes();

    CCScene* m_pInScene = nullptr;
    CCScene* m_pOutScene = nullptr;
    float m_fDuration = 0.0f;
    bool m_bIsInSceneOnTop = true;
    bool m_bIsSendCleanupToScene = false;
    // The director's cleanup flag when the transition entered: what the hand-over would read.
    bool m_bEnteredWithCleanup = false;
};

// The creators of the transitions: a new T initialised with the duration and the incoming scene,
// autoreleased; null when the initialisation fails.
template <typename T>
T* ccCreateTransition(float t, CCScene* scene) {
    T* transition = new T();
    if (transition->initWithDuration(t, scene)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

}  // namespace tarra
