/*
 * Plays the timelines read from one document. Per-node timelines sit in mNodeSequences and base
 * values in mBaseValues, both keyed by the node's address; mNodeSequences maps each sequence id to
 * a dictionary of properties. Starting a sequence stops running actions, sets each animated
 * property to its first keyframe, chains keyframe segments into eased actions and resets the other
 * properties to their base values. It then schedules sequenceCompleted, the callback channel and
 * the sound channel on the root node. sequenceCompleted tells the delegate and target, then starts
 * any chained sequence. Nodes with timelines are retained, except the root.
 */
#include "CCBReader/CCBAnimationManager.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include "CCBReader/CCBEaseInstant.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCBRelativePositioning.h"
#include "CCBReader/CCBRotateTo.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "CCBReader/CCBSetSpriteFrame.h"
#include "CCBReader/CCBSoundEffect.h"
#include "CCBReader/CCBValue.h"
#include "actions/CCCallFuncN.h"
#include "actions/CCDelayTime.h"
#include "actions/CCEaseBackIn.h"
#include "actions/CCEaseBackInOut.h"
#include "actions/CCEaseBackOut.h"
#include "actions/CCEaseBounceIn.h"
#include "actions/CCEaseBounceInOut.h"
#include "actions/CCEaseBounceOut.h"
#include "actions/CCEaseElasticIn.h"
#include "actions/CCEaseElasticInOut.h"
#include "actions/CCEaseElasticOut.h"
#include "actions/CCEaseIn.h"
#include "actions/CCEaseInOut.h"
#include "actions/CCEaseOut.h"
#include "actions/CCFadeTo.h"
#include "actions/CCHide.h"
#include "actions/CCMoveTo.h"
#include "actions/CCScaleTo.h"
#include "actions/CCSequence.h"
#include "actions/CCShow.h"
#include "actions/CCSkewTo.h"
#include "actions/CCTintTo.h"
#include "base/CCInteger.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "scene/CCRGBAProtocol.h"
#include "sprites/CCSprite.h"

namespace tarra::extension {

namespace {

// Returned with the reference from new, not autoreleased: the manager owns it, and the
// destructor's release balances it.
CCArray* newArray() {
    auto* array = new CCArray();
    array->init();
    return array;
}

// Null when the value is null or of another type, which lets each reader below fall back to a
// default.
template <typename T>
T* valueAs(CCObject* value) {
    return dynamic_cast<T*>(value);
}

// The value of a typed scalar, or 0 when the value is not of that kind (a malformed document).
float floatOf(CCObject* value) {
    auto* v = valueAs<CCBValue>(value);
    return v && v->getType() == kFloatValue ? v->getFloatValue() : 0.0f;
}

unsigned char byteOf(CCObject* value) {
    auto* v = valueAs<CCBValue>(value);
    // A keyframe that is not an unsigned char reads as 0, so opacity falls to 0.
    return v && v->getType() == kUnsignedCharValue ? v->getByteValue() : 0;
}

bool boolOf(CCObject* value) {
    auto* v = valueAs<CCBValue>(value);
    // False unless the value is a bool that is true.
    return v && v->getType() == kBoolValue && v->getBoolValue();
}

// The channel keyframe value's element `index` as text, or empty.
const char* channelText(CCObject* value, unsigned int index) {
    auto* array = valueAs<CCArray>(value);
    // An empty string parses as 0 with atoi and strtof, so a short or missing array gives zero
    // numbers.
    if (!array || index >= array->count()) return "";
    auto* text = valueAs<CCString>(array->objectAtIndex(index));
    return text ? text->getCString() : "";
}

}  // namespace

// Allocating in the constructor means the containers exist before any setter or reader runs.
CCBAnimationManager::CCBAnimationManager() { init(); }

CCBAnimationManager::~CCBAnimationManager() {
    CC_SAFE_RELEASE(mNodeSequences);
    CC_SAFE_RELEASE(mBaseValues);
    CC_SAFE_RELEASE(mSequences);
    // The root is not retained, so it is only forgotten here; setDelegate(nullptr) releases the
    // delegate when it is a CCObject.
    mRootNode = nullptr;
    setDelegate(nullptr);
    CC_SAFE_RELEASE(mDocumentOutletNames);
    CC_SAFE_RELEASE(mDocumentOutletNodes);
    CC_SAFE_RELEASE(mDocumentCallbackNames);
    CC_SAFE_RELEASE(mDocumentCallbackNodes);
    CC_SAFE_RELEASE(mDocumentCallbackControlEvents);
    CC_SAFE_RELEASE(mKeyframeCallFuncs);
    CC_SAFE_RELEASE(mKeyframeCallbacks);
    CC_SAFE_RELEASE(mTarget);
    // Balances the retain made by updateNodeHold for each node still held.
    for (CCNode* node : mHeldNodes) node->release();
}

bool CCBAnimationManager::init() {
    mSequences = newArray();
    mNodeSequences = new CCDictionary();
    mBaseValues = new CCDictionary();
    mDocumentOutletNames = newArray();
    mDocumentOutletNodes = newArray();
    mDocumentCallbackNames = newArray();
    mDocumentCallbackNodes = newArray();
    mDocumentCallbackControlEvents = newArray();
    mKeyframeCallFuncs = new CCDictionary();
    mKeyframeCallbacks = newArray();
    mTarget = nullptr;
    mAnimationCompleteCallbackFunc = nullptr;
    return true;
}

void CCBAnimationManager::setSequences(CCArray* sequences) {
    // Retaining before releasing keeps the array alive when the same one is set again.
    CC_SAFE_RETAIN(sequences);
    CC_SAFE_RELEASE(mSequences);
    mSequences = sequences;
}

void CCBAnimationManager::setDelegate(CCBAnimationManagerDelegate* delegate) {
    // Only a delegate that is also a CCObject is retained; any other is held by plain pointer, and
    // the same cast keeps the release matched.
    CC_SAFE_RETAIN(dynamic_cast<CCObject*>(delegate));
    CC_SAFE_RELEASE(dynamic_cast<CCObject*>(mDelegate));
    mDelegate = delegate;
}

void CCBAnimationManager::addDocumentOutletName(const std::string& name) {
    mDocumentOutletNames->addObject(CCString::create(name));
}

// The array retains the node.
void CCBAnimationManager::addDocumentOutletNode(CCNode* node) { mDocumentOutletNodes->addObject(node); }

void CCBAnimationManager::addDocumentCallbackName(const std::string& name) {
    mDocumentCallbackNames->addObject(CCString::create(name));
}

void CCBAnimationManager::addDocumentCallbackNode(CCNode* node) { mDocumentCallbackNodes->addObject(node); }

void CCBAnimationManager::addDocumentCallbackControlEvents(int controlEvents) {
    mDocumentCallbackControlEvents->addObject(CCInteger::create(controlEvents));
}

void CCBAnimationManager::setCallFunc(CCCallFunc* callFunc, const std::string& callbackName) {
    // Stored under callbackName as given. actionForCallbackChannel looks entries up as
    // "target:name", for example "1:onHit", so callers must register under that form.
    mKeyframeCallFuncs->setObject(callFunc, callbackName);
}

const char* CCBAnimationManager::getRunningSequenceName() const {
    // Null while no sequence runs, including during the completion callbacks.
    return mRunningSequence ? mRunningSequence->getName() : nullptr;
}

void CCBAnimationManager::setAnimationCompletedCallback(CCObject* target, SEL_CallFunc callbackFunc) {
    // Same retain-before-release order as setSequences; the target stays retained until it is
    // replaced or the manager is destroyed.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(mTarget);
    mTarget = target;
    mAnimationCompleteCallbackFunc = callbackFunc;
}

CCSize CCBAnimationManager::getContainerSize(CCNode* node) {
    // A null node, such as the parent of a parentless node, gives the root container size.
    return node ? node->getContentSize() : mRootContainerSize;
}

void CCBAnimationManager::setRootNode(CCNode* rootNode) {
    // mRootNode is assigned before both updates because updateNodeHold compares against it. The
    // new root is released if it was held, and the old one becomes held if it has timelines.
    CCNode* previous = mRootNode;
    mRootNode = rootNode;
    updateNodeHold(previous);
    updateNodeHold(rootNode);
}

void CCBAnimationManager::updateNodeHold(CCNode* node) {
    if (!node) return;
    const bool wanted = node != mRootNode && mNodeSequences->objectForKey(reinterpret_cast<intptr_t>(node));
    const bool held = mHeldNodes.count(node) != 0;
    // The set makes this idempotent: repeated calls never retain or release a node twice.
    if (wanted && !held) {
        node->retain();
        mHeldNodes.insert(node);
    } else if (!wanted && held) {
        mHeldNodes.erase(node);
        node->release();
    }
}

bool CCBAnimationManager::isInDocument(CCNode* node) const {
    // Without a root, every node counts as in the document.
    if (!mRootNode) return true;
    // Walks up the parents; a node whose chain never reaches the root, such as one detached from
    // the tree, is outside.
    for (CCNode* n = node; n; n = n->getParent()) {
        if (n == mRootNode) return true;
    }
    return false;
}

void CCBAnimationManager::addNode(CCNode* node, CCDictionary* seq) {
    // Replaces any earlier timelines of the node; the dictionary retains seq.
    mNodeSequences->setObject(seq, reinterpret_cast<intptr_t>(node));
    updateNodeHold(node);
}

void CCBAnimationManager::setBaseValue(CCObject* value, CCNode* node, const char* propName) {
    // Per-node property dictionaries are created lazily on the first value, and mBaseValues
    // retains the autoreleased one.
    auto* props = static_cast<CCDictionary*>(mBaseValues->objectForKey(reinterpret_cast<intptr_t>(node)));
    if (!props) {
        props = CCDictionary::create();
        mBaseValues->setObject(props, reinterpret_cast<intptr_t>(node));
    }
    // A null value removes the property, so a sequence start no longer resets it.
    if (value)
        props->setObject(value, propName);
    else
        props->removeObjectForKey(propName);
}

CCObject* CCBAnimationManager::getBaseValue(CCNode* node, const char* propName) {
    auto* props = static_cast<CCDictionary*>(mBaseValues->objectForKey(reinterpret_cast<intptr_t>(node)));
    return props ? props->objectForKey(propName) : nullptr;
}

void CCBAnimationManager::moveAnimationsFromNode(CCNode* fromNode, CCNode* toNode) {
    const intptr_t from = reinterpret_cast<intptr_t>(fromNode);
    const intptr_t to = reinterpret_cast<intptr_t>(toNode);
    // Each entry is retained across the removal, since removing it may drop its last reference
    // before it is stored under toNode, replacing any entry already there.
    for (CCDictionary* dict : {mBaseValues, mNodeSequences}) {
        CCObject* entry = dict->objectForKey(from);
        if (!entry) continue;
        entry->retain();
        dict->removeObjectForKey(from);
        dict->setObject(entry, to);
        entry->release();
    }
    // toNode is reconsidered first, so it is held before fromNode, now without timelines, is
    // released.
    updateNodeHold(toNode);
    updateNodeHold(fromNode);
}

int CCBAnimationManager::getSequenceId(const char* sequenceName) {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(mSequences, object) {
        auto* seq = static_cast<CCBSequence*>(object);
        // The first sequence with the name wins; a null or unknown name gives -1.
        if (sequenceName && std::strcmp(seq->getName(), sequenceName) == 0) return seq->getSequenceId();
    }
    return -1;
}

CCBSequence* CCBAnimationManager::getSequence(int sequenceId) {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(mSequences, object) {
        auto* seq = static_cast<CCBSequence*>(object);
        // Linear search; returns null when no sequence has the id.
        if (seq->getSequenceId() == sequenceId) return seq;
    }
    return nullptr;
}

// ---- segment actions ----------------------------------------------------------------------------

float CCBAnimationManager::arrayFloat(CCObject* value, unsigned int index) {
    auto* array = valueAs<CCArray>(value);
    if (!array || index >= array->count()) return 0.0f;
    return floatOf(array->objectAtIndex(index));
}

int CCBAnimationManager::baseValueType(CCNode* node, const char* propName) {
    // A property animated but never given a base value is taken as type 0.
    auto* array = valueAs<CCArray>(getBaseValue(node, propName));
    // For a position the base value reads as [x, y, type], so element 2 holds the type.
    if (!array || array->count() < 3) return 0;
    auto* type = valueAs<CCBValue>(array->objectAtIndex(2));
    return type && type->getType() == kIntValue ? type->getIntValue() : 0;
}

CCActionInterval* CCBAnimationManager::getAction(CCBKeyframe* keyframe0, CCBKeyframe* keyframe1,
                                                 const char* propName, CCNode* node) {
    // A null keyframe0 measures from 0, so a lone keyframe at time 0.3 gives a 0.3 second action;
    // keyframes at 0.5 and 1.25 give 0.75.
    const float duration = keyframe1->getTime() - (keyframe0 ? keyframe0->getTime() : 0.0f);
    CCObject* value = keyframe1->getValue();
    if (std::strcmp(propName, "rotationX") == 0) return CCBRotateXTo::create(duration, floatOf(value));
    if (std::strcmp(propName, "rotationY") == 0) return CCBRotateYTo::create(duration, floatOf(value));
    if (std::strcmp(propName, "rotation") == 0) return CCBRotateTo::create(duration, floatOf(value));
    if (std::strcmp(propName, "opacity") == 0) return CCFadeTo::create(duration, byteOf(value));
    if (std::strcmp(propName, "color") == 0) {
        auto* color = valueAs<ccColor3BWapper>(value);
        // A missing color tints to black.
        const ccColor3B c = color ? color->getColor() : ccColor3B{0, 0, 0};
        return CCTintTo::create(duration, c.r, c.g, c.b);
    }
    if (std::strcmp(propName, "visible") == 0) {
        CCFiniteTimeAction* change = nullptr;
        if (boolOf(value))
            change = CCShow::create();
        else
            change = CCHide::create();
        // Visibility is a step: it waits the segment's length, then shows or hides at once.
        return CCSequence::createWithTwoActions(CCDelayTime::create(duration), change);
    }
    if (std::strcmp(propName, "displayFrame") == 0) {
        // The frame also changes only at the segment's end.
        return CCSequence::createWithTwoActions(CCDelayTime::create(duration),
                                                CCBSetSpriteFrame::create(valueAs<CCSpriteFrame>(value)));
    }
    if (std::strcmp(propName, "position") == 0) {
        const int type = baseValueType(node, propName);
        // Converted to absolute points using the stored position type and the parent's size, or
        // the root container size when there is no parent.
        const CCPoint pt = getAbsolutePosition(CCPoint(arrayFloat(value, 0), arrayFloat(value, 1)), type,
                                               getContainerSize(node->getParent()), propName);
        return CCMoveTo::create(duration, pt);
    }
    if (std::strcmp(propName, "scale") == 0) {
        float x = arrayFloat(value, 0);
        float y = arrayFloat(value, 1);
        // Scale of this type is multiplied by the reader's resolution scale; other types use the
        // values as stored.
        if (baseValueType(node, propName) == kCCBScaleTypeMultiplyResolution) {
            x *= CCBReader::getResolutionScale();
            y *= CCBReader::getResolutionScale();
        }
        return CCScaleTo::create(duration, x, y);
    }
    if (std::strcmp(propName, "skew") == 0)
        return CCSkewTo::create(duration, arrayFloat(value, 0), arrayFloat(value, 1));
    CCLog("CCBReader: Failed to create animation for property: %s", propName);
    // Null tells the callers to skip this property.
    return nullptr;
}

CCActionInterval* CCBAnimationManager::getEaseAction(CCActionInterval* action, int easingType,
                                                     float easingOpt) {
    // Step actions (visible, displayFrame) come back as sequences and are never eased.
    if (dynamic_cast<CCSequence*>(action)) return action;
    // Codes follow this switch: 1 is linear, only 2 to 7 use easingOpt, and unknown codes are
    // logged and stay linear.
    switch (easingType) {
        case 0:
            return CCBEaseInstant::create(action);
        case 1:
            return action;
        case 2:
            return CCEaseIn::create(action, easingOpt);
        case 3:
            return CCEaseOut::create(action, easingOpt);
        case 4:
            return CCEaseInOut::create(action, easingOpt);
        case 5:
            return CCEaseElasticIn::create(action, easingOpt);
        case 6:
            return CCEaseElasticOut::create(action, easingOpt);
        case 7:
            return CCEaseElasticInOut::create(action, easingOpt);
        case 8:
            return CCEaseBounceIn::create(action);
        case 9:
            return CCEaseBounceOut::create(action);
        case 10:
            return CCEaseBounceInOut::create(action);
        case 11:
            return CCEaseBackIn::create(action);
        case 12:
            return CCEaseBackOut::create(action);
        case 13:
            return CCEaseBackInOut::create(action);
        default:
            CCLog("CCBReader: Unkown easing type %d", easingType);
            return action;
    }
}

// ---- playing ------------------------------------------------------------------------------------

void CCBAnimationManager::setAnimatedProperty(const char* propName, CCNode* node, CCObject* value,
                                              float tweenDuration) {
    // A positive tween builds a one-off keyframe at tweenDuration, so getAction, with no start
    // keyframe, makes an action lasting exactly the tween. It runs without easing, and an unknown
    // property runs nothing.
    if (tweenDuration > 0) {
        auto* keyframe = new CCBKeyframe();
        keyframe->autorelease();
        keyframe->setValue(value);
        keyframe->setTime(tweenDuration);
        keyframe->setEasingType(1);
        if (CCActionInterval* tweenAction = getAction(nullptr, keyframe, propName, node))
            node->runAction(tweenAction);
        return;
    }
    // Without a tween, the value is applied at once.
    if (std::strcmp(propName, "position") == 0) {
        const int type = baseValueType(node, propName);
        node->setPosition(getAbsolutePosition(CCPoint(arrayFloat(value, 0), arrayFloat(value, 1)), type,
                                              getContainerSize(node->getParent()), propName));
    } else if (std::strcmp(propName, "scale") == 0) {
        setRelativeScale(node, arrayFloat(value, 0), arrayFloat(value, 1), baseValueType(node, propName),
                         propName);
    } else if (std::strcmp(propName, "skew") == 0) {
        node->setSkewX(arrayFloat(value, 0));
        node->setSkewY(arrayFloat(value, 1));
    } else if (std::strcmp(propName, "rotation") == 0) {
        node->setRotation(floatOf(value));
    } else if (std::strcmp(propName, "rotationX") == 0) {
        node->setRotationX(floatOf(value));
    } else if (std::strcmp(propName, "rotationY") == 0) {
        node->setRotationY(floatOf(value));
    } else if (std::strcmp(propName, "opacity") == 0) {
        // Opacity, color and display frame apply only to nodes of the matching kind; other nodes
        // are left unchanged.
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node)) rgba->setOpacity(byteOf(value));
    } else if (std::strcmp(propName, "displayFrame") == 0) {
        auto* sprite = dynamic_cast<CCSprite*>(node);
        auto* frame = valueAs<CCSpriteFrame>(value);
        if (sprite && frame) sprite->setDisplayFrame(frame);
    } else if (std::strcmp(propName, "color") == 0) {
        auto* rgba = dynamic_cast<CCRGBAProtocol*>(node);
        auto* color = valueAs<ccColor3BWapper>(value);
        if (rgba && color) rgba->setColor(color->getColor());
    } else if (std::strcmp(propName, "visible") == 0) {
        node->setVisible(boolOf(value));
    } else {
        CCLog("unsupported property name is %s", propName);
    }
}

void CCBAnimationManager::setFirstFrame(CCNode* node, CCBSequenceProperty* seqProp, float tweenDuration) {
    CCArray* keyframes = seqProp->getKeyframes();
    // With no keyframes the property takes its base value; otherwise it takes its first keyframe's
    // value.
    CCObject* value = keyframes->count() == 0
                          ? getBaseValue(node, seqProp->getName())
                          : static_cast<CCBKeyframe*>(keyframes->objectAtIndex(0))->getValue();
    setAnimatedProperty(seqProp->getName(), node, value, tweenDuration);
}

void CCBAnimationManager::runAction(CCNode* node, CCBSequenceProperty* seqProp, float tweenDuration) {
    CCArray* keyframes = seqProp->getKeyframes();
    const unsigned int numKeyframes = keyframes->count();
    // A single keyframe has no segment: setFirstFrame has already placed its value.
    if (numKeyframes < 2) return;
    CCArray* actions = CCArray::create();
    // The wait covers the first keyframe's time plus the tween that moves to it: a first keyframe
    // at 0.5 with a 0.25 tween waits 0.75.
    const float timeFirst = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(0))->getTime() + tweenDuration;
    if (timeFirst > 0) actions->addObject(CCDelayTime::create(timeFirst));
    for (unsigned int i = 0; i + 1 < numKeyframes; i++) {
        auto* kf0 = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(i));
        auto* kf1 = static_cast<CCBKeyframe*>(keyframes->objectAtIndex(i + 1));
        CCActionInterval* action = getAction(kf0, kf1, seqProp->getName(), node);
        // Each segment takes the easing of its starting keyframe.
        if (action) actions->addObject(getEaseAction(action, kf0->getEasingType(), kf0->getEasingOpt()));
    }
    if (actions->count() > 0) node->runAction(CCSequence::create(actions));
}

CCFiniteTimeAction* CCBAnimationManager::actionForCallbackChannel(CCBSequenceProperty* channel) {
    float lastKeyframeTime = 0;
    CCArray* actions = CCArray::create();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(channel->getKeyframes(), object) {
        auto* keyframe = static_cast<CCBKeyframe*>(object);
        // Times are absolute, so delays are differences. Keyframes at 0.5 and 2.0 give a 0.5 wait,
        // a call, a 1.5 wait and a call; equal times add no wait.
        const float timeSinceLastKeyframe = keyframe->getTime() - lastKeyframeTime;
        lastKeyframeTime = keyframe->getTime();
        if (timeSinceLastKeyframe > 0) actions->addObject(CCDelayTime::create(timeSinceLastKeyframe));
        const std::string selectorName = channelText(keyframe->getValue(), 0);
        // Element 0 names the selector, and element 1 holds the target type as text.
        const int selectorTarget = std::atoi(channelText(keyframe->getValue(), 1));
        if (jsControlled) {
            // Prebuilt calls are found under "target:name", the key setCallFunc callers must use.
            // A copy is added, autoreleased to balance copy, so the stored one is never run
            // itself.
            CCString* key = CCString::createWithFormat("%d:%s", selectorTarget, selectorName.c_str());
            if (auto* callback = valueAs<CCCallFunc>(mKeyframeCallFuncs->objectForKey(key->getCString()))) {
                actions->addObject(static_cast<CCCallFunc*>(callback->copy()->autorelease()));
            }
            continue;
        }
        CCObject* target = nullptr;
        if (selectorTarget == kCCBTargetTypeDocumentRoot)
            target = mRootNode;
        else if (selectorTarget == kCCBTargetTypeOwner)
            target = mOwner;
        // A skipped callback still leaves its wait in place, so later keyframes keep their times.
        if (!target || selectorName.empty()) continue;
        // The target must resolve the name itself; names it does not resolve are dropped.
        auto* resolver = dynamic_cast<CCBSelectorResolver*>(target);
        if (!resolver) continue;
        if (SEL_CallFuncN selector = resolver->resolveCallFuncSelector(target, selectorName.c_str())) {
            actions->addObject(CCCallFuncN::create(target, selector));
        }
    }
    return actions->count() > 0 ? CCSequence::create(actions) : nullptr;
}

CCFiniteTimeAction* CCBAnimationManager::actionForSoundChannel(CCBSequenceProperty* channel) {
    float lastKeyframeTime = 0;
    CCArray* actions = CCArray::create();
    CCObject* object = nullptr;
    CCARRAY_FOREACH(channel->getKeyframes(), object) {
        auto* keyframe = static_cast<CCBKeyframe*>(object);
        const float timeSinceLastKeyframe = keyframe->getTime() - lastKeyframeTime;
        lastKeyframeTime = keyframe->getTime();
        if (timeSinceLastKeyframe > 0) actions->addObject(CCDelayTime::create(timeSinceLastKeyframe));
        CCObject* value = keyframe->getValue();
        // Element 0 is the sound file; elements 1 to 3 are parsed as floats, and missing ones read
        // as 0.
        actions->addObject(CCBSoundEffect::actionWithSoundFile(
            channelText(value, 0), std::strtof(channelText(value, 1), nullptr),
            std::strtof(channelText(value, 2), nullptr), std::strtof(channelText(value, 3), nullptr)));
    }
    // Null for an empty channel, so the caller runs nothing.
    return actions->count() > 0 ? CCSequence::create(actions) : nullptr;
}

void CCBAnimationManager::runAnimationsForSequenceIdTweenDuration(int nSeqId, float fTweenDuration) {
    CCBSequence* seq = getSequence(nSeqId);
    if (!seq) {
        // Without the sequence there is no duration or channel to play: nothing is stopped either.
        CCLog("CCBReader: no sequence with id %d", nSeqId);
        return;
    }
    // Stopping the root also drops the previous run's completion, callback and sound actions, so
    // their sequenceCompleted never fires.
    if (mRootNode) mRootNode->stopAllActions();

    CCDictElement* element = nullptr;
    CCDICT_FOREACH(mNodeSequences, element) {
        // The key is the node's address. updateNodeHold keeps non-root nodes alive, and
        // isInDocument filters out those removed from the tree.
        auto* node = reinterpret_cast<CCNode*>(element->getIntKey());
        // Actions given to a node outside the scene would wait there, holding it, for ever.
        if (!isInDocument(node)) continue;
        node->stopAllActions();
        auto* seqs = static_cast<CCDictionary*>(element->getObject());
        // A node with no timeline in this sequence still has its base values restored below.
        auto* seqNodeProps = static_cast<CCDictionary*>(seqs->objectForKey(nSeqId));
        std::set<std::string> seqNodePropNames;
        if (seqNodeProps) {
            CCDictElement* propElement = nullptr;
            CCDICT_FOREACH(seqNodeProps, propElement) {
                auto* seqProp = static_cast<CCBSequenceProperty*>(propElement->getObject());
                seqNodePropNames.insert(seqProp->getName());
                // Each animated property first goes to its first keyframe (tweened when
                // fTweenDuration > 0), then plays its segments.
                setFirstFrame(node, seqProp, fTweenDuration);
                runAction(node, seqProp, fTweenDuration);
            }
        }
        auto* nodeBaseValues =
            static_cast<CCDictionary*>(mBaseValues->objectForKey(reinterpret_cast<intptr_t>(node)));
        CCDictElement* baseElement = nullptr;
        CCDICT_FOREACH(nodeBaseValues, baseElement) {
            // Properties this sequence animates, and null base values, are skipped; the rest
            // return to their base values.
            if (seqNodePropNames.count(baseElement->getStrKey()) || !baseElement->getObject()) continue;
            setAnimatedProperty(baseElement->getStrKey(), node, baseElement->getObject(), fTweenDuration);
        }
    }

    // Completion, callbacks and sound all run on the root, so without a root none of them run.
    if (mRootNode) {
        // Completion fires after the duration plus the tween by which every keyframe segment was
        // delayed.
        CCFiniteTimeAction* completeAction = CCSequence::createWithTwoActions(
            CCDelayTime::create(seq->getDuration() + fTweenDuration),
            CCCallFunc::create(this, callfunc_selector(CCBAnimationManager::sequenceCompleted)));
        mRootNode->runAction(completeAction);
        if (seq->getCallbackChannel()) {
            if (CCFiniteTimeAction* action = actionForCallbackChannel(seq->getCallbackChannel()))
                mRootNode->runAction(action);
        }
        if (seq->getSoundChannel()) {
            if (CCFiniteTimeAction* action = actionForSoundChannel(seq->getSoundChannel()))
                mRootNode->runAction(action);
        }
    }
    // Set only once the sequence has started; an unknown id returns earlier and leaves it
    // unchanged.
    mRunningSequence = seq;
}

void CCBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name, float fTweenDuration) {
    // An unknown name becomes -1, which is logged and ignored unless a sequence has id -1.
    runAnimationsForSequenceIdTweenDuration(getSequenceId(name), fTweenDuration);
}

void CCBAnimationManager::runAnimationsForSequenceNamed(const char* name) {
    runAnimationsForSequenceNamedTweenDuration(name, 0);
}

void CCBAnimationManager::sequenceCompleted() {
    if (!mRunningSequence) return;
    // Copied because the callbacks below may replace the sequences and free this one.
    const std::string runningSequenceName = mRunningSequence->getName();
    const int nextSeqId = mRunningSequence->getChainedSequenceId();
    // Cleared before the callbacks so they see no running sequence, and so a repeated call returns
    // at once.
    mRunningSequence = nullptr;
    mLastCompletedSequenceName = runningSequenceName;
    // A delegate or callback may drop the last outside reference to this manager.
    retain();
    if (mDelegate) mDelegate->animationSequenceCompleted(runningSequenceName.c_str());
    if (mTarget && mAnimationCompleteCallbackFunc) (mTarget->*mAnimationCompleteCallbackFunc)();
    // The chained id was read before the callbacks; -1 means no chain, and the chained sequence
    // starts with no tween.
    if (nextSeqId != -1) runAnimationsForSequenceIdTweenDuration(nextSeqId, 0);
    release();
}

}  // namespace tarra::extension
