// Keeps one document's timelines and plays them: turns keyframes into actions on the document's
// nodes, restores base values, fires callback and sound keyframes and chains sequences.
#pragma once

#include <set>
#include <string>

#include "CCBReader/CCBKeyframe.h"
#include "CCBReader/CCBSequence.h"
#include "actions/CCAction.h"
#include "actions/CCActionInterval.h"
#include "actions/CCCallFunc.h"
#include "base/CCDictionary.h"
#include "scene/CCNode.h"

namespace tarra::extension {

class CCBAnimationManagerDelegate {
public:
    virtual ~CCBAnimationManagerDelegate() = default;
    virtual void animationSequenceCompleted(const char* name) = 0;
};

class CCBAnimationManager : public CCObject {
public:
    CCBAnimationManager();
    ~CCBAnimationManager() override;
    CCBAnimationManager(const CCBAnimationManager&) = delete;
    CCBAnimationManager& operator=(const CCBAnimationManager&) = delete;
    virtual bool init();

    CCArray* getSequences() const { return mSequences; }
    void setSequences(CCArray* sequences);
    int getAutoPlaySequenceId() const { return mAutoPlaySequenceId; }
    void setAutoPlaySequenceId(int id) { mAutoPlaySequenceId = id; }
    CCNode* getRootNode() const { return mRootNode; }
    void setRootNode(CCNode* rootNode);
    const CCSize& getRootContainerSize() const { return mRootContainerSize; }
    void setRootContainerSize(const CCSize& size) { mRootContainerSize = size; }
    CCBAnimationManagerDelegate* getDelegate() const { return mDelegate; }
    void setDelegate(CCBAnimationManagerDelegate* delegate);
    const char* getDocumentControllerName() const { return mDocumentControllerName.c_str(); }
    void setDocumentControllerName(const std::string& name) { mDocumentControllerName = name; }

    void addDocumentOutletName(const std::string& name);
    void addDocumentOutletNode(CCNode* node);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(CCNode* node);
    void addDocumentCallbackControlEvents(int controlEvents);
    CCArray* getDocumentOutletNames() const { return mDocumentOutletNames; }
    CCArray* getDocumentOutletNodes() const { return mDocumentOutletNodes; }
    CCArray* getDocumentCallbackNames() const { return mDocumentCallbackNames; }
    CCArray* getDocumentCallbackNodes() const { return mDocumentCallbackNodes; }
    CCArray* getDocumentCallbackControlEvents() const { return mDocumentCallbackControlEvents; }
    CCArray* getKeyframeCallbacks() const { return mKeyframeCallbacks; }
    void setCallFunc(CCCallFunc* callFunc, const std::string& callbackName);
    std::string getLastCompletedSequenceName() const { return mLastCompletedSequenceName; }
    const char* getRunningSequenceName() const;
    void setAnimationCompletedCallback(CCObject* target, SEL_CallFunc callbackFunc);

    bool isJSControlled() const { return jsControlled; }
    void setJSControlled(bool controlled) { jsControlled = controlled; }
    CCObject* getOwner() const { return mOwner; }
    void setOwner(CCObject* owner) { mOwner = owner; }

    CCSize getContainerSize(CCNode* node);
    void addNode(CCNode* node, CCDictionary* seq);
    void setBaseValue(CCObject* value, CCNode* node, const char* propName);
    CCObject* getBaseValue(CCNode* node, const char* propName);
    void moveAnimationsFromNode(CCNode* fromNode, CCNode* toNode);
    int getSequenceId(const char* sequenceName);
    CCBSequence* getSequence(int sequenceId);

    void runAnimationsForSequenceIdTweenDuration(int nSeqId, float fTweenDuration);
    void runAnimationsForSequenceNamedTweenDuration(const char* name, float fTweenDuration);
    void runAnimationsForSequenceNamed(const char* name);
    void runAnimations(int nSeqId, float fTweenDuration) {
        runAnimationsForSequenceIdTweenDuration(nSeqId, fTweenDuration);
    }
    void runAnimations(const char* name, float fTweenDuration) {
        runAnimationsForSequenceNamedTweenDuration(name, fTweenDuration);
    }
    void runAnimations(const char* name) { runAnimationsForSequenceNamed(name); }
    void setAnimatedProperty(const char* propName, CCNode* node, CCObject* value, float tweenDuration);
    void sequenceCompleted();

private:
    void setFirstFrame(CCNode* node, CCBSequenceProperty* seqProp, float tweenDuration);
    void runAction(CCNode* node, CCBSequenceProperty* seqProp, float tweenDuration);
    CCActionInterval* getAction(CCBKeyframe* keyframe0, CCBKeyframe* keyframe1, const char* propName,
                                CCNode* node);
    CCActionInterval* getEaseAction(CCActionInterval* action, int easingType, float easingOpt);
    CCFiniteTimeAction* actionForCallbackChannel(CCBSequenceProperty* channel);
    CCFiniteTimeAction* actionForSoundChannel(CCBSequenceProperty* channel);
    // Element `index` of an array value as a float, or 0 when the value is not such an array.
    static float arrayFloat(CCObject* value, unsigned int index);
    int baseValueType(CCNode* node, const char* propName);
    // Whether the node is the root or below it: a node removed from the document is not animated.
    bool isInDocument(CCNode* node) const;
    // Holds a node while it has timelines and is not the root, releases it otherwise.
    void updateNodeHold(CCNode* node);

    CCArray* mSequences = nullptr;
    CCDictionary* mNodeSequences = nullptr;
    CCDictionary* mBaseValues = nullptr;
    int mAutoPlaySequenceId = 0;
    CCNode* mRootNode = nullptr;
    CCSize mRootContainerSize;
    CCBAnimationManagerDelegate* mDelegate = nullptr;
    CCBSequence* mRunningSequence = nullptr;
    CCArray* mDocumentOutletNames = nullptr;
    CCArray* mDocumentOutletNodes = nullptr;
    CCArray* mDocumentCallbackNames = nullptr;
    CCArray* mDocumentCallbackNodes = nullptr;
    CCArray* mDocumentCallbackControlEvents = nullptr;
    CCArray* mKeyframeCallbacks = nullptr;
    CCDictionary* mKeyframeCallFuncs = nullptr;
    std::string mDocumentControllerName;
    std::string mLastCompletedSequenceName;
    SEL_CallFunc mAnimationCompleteCallbackFunc = nullptr;
    CCObject* mTarget = nullptr;
    bool jsControlled = false;
    CCObject* mOwner = nullptr;
    // Nodes with timelines are retained so that no sequence reaches a node that is gone. The root
    // is not: it owns this manager as its user object, and holding it would keep both for ever.
    std::set<CCNode*> mHeldNodes;
};

}  // namespace tarra::extension
