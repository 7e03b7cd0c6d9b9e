/*
 * Builds bones and computes each bone's armature-space transform from its tween pose, setup data
 * and parent or host bone, then drives display, colour, z-order, child-bone and collider updates
 * through the display manager. update works from a bone down through its child bones. When the
 * bone, its parent or its host is dirty, update rebuilds m_worldInfo and m_armatureSpaceTransform,
 * then refreshes the display and recurses. Parents must update before children, because
 * applyParentTransform reads the parent's already computed transform and world info.
 */
#include "editor/Armature/CCBone.h"

#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCArmatureAnimation.h"
#include "editor/Armature/CCBoneDisplayFactory.h"
#include "editor/Armature/CCDatas.h"
#include "editor/Armature/CCDecorativeDisplay.h"
#include "editor/Armature/CCDisplayManager.h"
#include "editor/Armature/CCTransformHelp.h"
#include "editor/Armature/CCTween.h"
#include "scene/ccCreate.h"

namespace tarra {
namespace extension {

// Example: BlendAdd gives GL_SRC_ALPHA, GL_ONE, so the source colour is added to what is already
// drawn.
ccBlendFunc blendFuncForBlendType(int blendType) {
    switch (blendType) {
        case BlendMultiply:
            return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        case BlendScreen:
            return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
        case BlendAdd:
            return {GL_SRC_ALPHA, GL_ONE};
        default:
            return {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    }
}

CCBone* CCBone::create() { return ccCreateInitialised<CCBone>(); }

CCBone* CCBone::create(const char* name) {
    return ccAutoreleaseIfInitialised(new CCBone(),
                                      [name](CCBone* bone) { return bone->initWithName(name); });
}

// Identity until the first dirty update writes the real transform.
CCBone::CCBone() : m_armatureSpaceTransform(CCAffineTransformMakeIdentity()) {}

CCBone::~CCBone() {
    CC_SAFE_DELETE(m_tweenData);
    CC_SAFE_DELETE(m_combinedPose);
    // The children array holds child bones, whose node parent is the armature: release it here so
    // that the node destructor does not clear their parent.
    if (m_children != nullptr) {
        for (unsigned int i = 0; i < m_children->count(); ++i) {
            static_cast<CCBone*>(m_children->objectAtIndex(i))->m_parentBone = nullptr;
        }
    }
    CC_SAFE_RELEASE_NULL(m_children);
    CC_SAFE_RELEASE(m_tween);
    CC_SAFE_RELEASE(m_displayManager);
    CC_SAFE_DELETE(m_worldInfo);
    CC_SAFE_RELEASE(m_boneData);
    CC_SAFE_RELEASE(m_childArmature);
}

bool CCBone::init() { return initWithName(nullptr); }

bool CCBone::initWithName(const char* name) {
    if (!CCNodeRGBA::init()) return false;
    // A null name keeps the current name, which after init() is the empty default.
    if (name != nullptr) m_name = name;

    // Each owned object is freed or released before it is replaced, so calling initWithName twice
    // does not leak.
    CC_SAFE_DELETE(m_tweenData);
    m_tweenData = new CCFrameData();
    CC_SAFE_DELETE(m_combinedPose);
    m_combinedPose = new CCFrameData();

    CC_SAFE_RELEASE(m_tween);
    m_tween = new CCTween();
    m_tween->init(this);

    CC_SAFE_DELETE(m_worldInfo);
    m_worldInfo = new CCBaseData();

    CC_SAFE_RELEASE(m_boneData);
    // A fresh empty bone data record is owned until setBoneData replaces it.
    m_boneData = new CCBoneData();
    m_boneData->init();

    CC_SAFE_RELEASE(m_displayManager);
    m_displayManager = new CCDisplayManager();
    m_displayManager->init(this);
    return true;
}

void CCBone::setBoneData(CCBoneData* boneData) {
    if (boneData == nullptr) return;
    // Retaining before releasing keeps boneData alive even if the bone held the only other
    // reference; passing the same object skips both.
    if (m_boneData != boneData) {
        boneData->retain();
        CC_SAFE_RELEASE(m_boneData);
        m_boneData = boneData;
    }
    // Name, z order and display list are reset from the data even when the same data is set again.
    m_name = m_boneData->name;
    m_zOrder = m_boneData->zOrder;
    m_displayManager->initDisplayList(boneData);
}

void CCBone::setArmature(CCArmature* armature) {
    m_armature = armature;
    if (m_armature != nullptr) {
        // The tween follows the armature's animation, and the data version later decides how key
        // frames combine with the setup pose.
        m_tween->setAnimation(m_armature->getAnimation());
        CCArmatureData* data = m_armature->getArmatureData();
        m_armatureDataVersion = data != nullptr ? data->dataVersion : 0.0f;
        // The parent bone of a nested armature becomes the host whose transform this bone inherits
        // when it has no parent bone.
        m_hostBone = m_armature->getParentBone();
    } else {
        m_hostBone = nullptr;
    }
}

void CCBone::update(float dt) {
    // Dirtiness spreads downward: a dirty parent makes this bone dirty, and the host bone is
    // consulted only while the bone is still clean.
    if (m_parentBone != nullptr)
        m_boneTransformDirty = m_boneTransformDirty || m_parentBone->isTransformDirty();
    if (m_hostBone != nullptr && !m_boneTransformDirty) m_boneTransformDirty = m_hostBone->isTransformDirty();

    if (m_boneTransformDirty) {
        // From data version 0.3 key frames are relative to the setup pose, with scales stored as
        // offsets from 1. The combination goes into a scratch record: doing it in the tween data
        // would add the setup pose again on every update in which the tween did not move.
        CCFrameData* pose = m_tweenData;
        if (m_armatureDataVersion >= 0.3f) {
            m_combinedPose->copy(m_tweenData);
            CCTransformUtil::nodeConcat(*m_combinedPose, *m_boneData);
            m_combinedPose->scaleX -= 1;
            m_combinedPose->scaleY -= 1;
            pose = m_combinedPose;
        }

        // The node's own position, scale, skew and rotation go on top of the pose; rotationX adds
        // to skewX and rotationY is subtracted from skewY, matching the skewX == -skewY rotation
        // convention.
        m_worldInfo->x = pose->x + m_position.x;
        m_worldInfo->y = pose->y + m_position.y;
        m_worldInfo->scaleX = pose->scaleX * m_scaleX;
        m_worldInfo->scaleY = pose->scaleY * m_scaleY;
        m_worldInfo->skewX = pose->skewX + m_skewX + m_rotationX;
        m_worldInfo->skewY = pose->skewY + m_skewY - m_rotationY;

        // A parent bone takes precedence over the host bone; a bone with neither stays in its own
        // space.
        if (m_parentBone != nullptr) {
            applyParentTransform(m_parentBone);
        } else if (m_hostBone != nullptr) {
            applyParentTransform(m_hostBone);
        }

        // Converts the world info into the matrix that child bones and displays read.
        CCTransformUtil::nodeToMatrix(*m_worldInfo, m_armatureSpaceTransform);

        if (m_hostBone != nullptr) {
            // A bone of a nested armature also gets that armature's node-to-parent transform,
            // which carries it into the host armature's space.
            m_armatureSpaceTransform =
                CCAffineTransformConcat(m_armatureSpaceTransform, m_armature->nodeToParentTransform());
        }
    }

    // The display is refreshed when the bone moved, or when the whole armature's transform changed
    // even though the bone did not.
    const bool displayDirty =
        m_boneTransformDirty || (m_armature != nullptr && m_armature->getArmatureTransformDirty());
    CCBoneDisplayFactory::updateDisplay(this, dt, displayDirty);

    if (m_children != nullptr) {
        for (unsigned int i = 0; i < m_children->count(); ++i) {
            static_cast<CCBone*>(m_children->objectAtIndex(i))->update(dt);
        }
    }
    // Cleared only after the children have updated, since they read this flag through
    // isTransformDirty.
    m_boneTransformDirty = false;
}

void CCBone::applyParentTransform(CCBone* parent) {
    const float x = m_worldInfo->x;
    const float y = m_worldInfo->y;
    const CCAffineTransform& t = parent->m_armatureSpaceTransform;
    const CCBaseData* parentWorld = parent->m_worldInfo;
    // Position goes through the parent's linear part and is offset by the parent's world position;
    // with the parent rotated 90 degrees (a=0, b=1, c=-1, d=0), local (10, 0) becomes (0, 10) plus
    // that position.
    m_worldInfo->x = x * t.a + y * t.c + parentWorld->x;
    m_worldInfo->y = x * t.b + y * t.d + parentWorld->y;
    // Scales multiply and skews add, so these hold the totals accumulated from the root down.
    m_worldInfo->scaleX = m_worldInfo->scaleX * parentWorld->scaleX;
    m_worldInfo->scaleY = m_worldInfo->scaleY * parentWorld->scaleY;
    m_worldInfo->skewX = m_worldInfo->skewX + parentWorld->skewX;
    m_worldInfo->skewY = m_worldInfo->skewY + parentWorld->skewY;
}

void CCBone::updateDisplayedColor(const ccColor3B& parentColor) {
    // The bone's own colour is forced to white, so only the parent's colour and the tween colour
    // reach the display.
    m_rgba.realColor = ccc3(255, 255, 255);
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCBone::updateDisplayedOpacity(GLubyte parentOpacity) {
    m_rgba.realOpacity = 255;
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCBone::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    updateColor();
}

void CCBone::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCBone::updateColor() {
    CCNode* display = m_displayManager->getDisplayRenderNode();
    CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(display);
    // A null render node, or one without colour support, is left untouched.
    if (rgba == nullptr) return;
    const ccColor3B& shown = getDisplayedColor();
    // The displayed colour is scaled by the tween colour; for example, displayed red 200 with
    // tween r 128 gives 200*128/255 = 100.
    rgba->setColor(ccc3(static_cast<GLubyte>(shown.r * m_tweenData->r / 255),
                        static_cast<GLubyte>(shown.g * m_tweenData->g / 255),
                        static_cast<GLubyte>(shown.b * m_tweenData->b / 255)));
    rgba->setOpacity(static_cast<GLubyte>(getDisplayedOpacity() * m_tweenData->a / 255));
}

void CCBone::updateZOrder() {
    if (m_armatureDataVersion >= 0.3f) {
        // From version 0.3 the key-frame z order is an offset from the setup z order; for example,
        // setup 2 and key frame 1 give 3.
        setZOrder(m_tweenData->zOrder + m_boneData->zOrder);
    } else {
        setZOrder(m_tweenData->zOrder);
    }
}

void CCBone::setZOrder(int zOrder) {
    if (m_zOrder != zOrder) CCNode::setZOrder(zOrder);
}

void CCBone::addChildBone(CCBone* child) {
    if (child == nullptr) return;
    if (m_children == nullptr) {
        // Created on the first child and retained; the destructor releases it.
        m_children = CCArray::createWithCapacity(4);
        m_children->retain();
    }
    // Adding a bone twice does nothing; only a new child gets this bone as its parent.
    if (m_children->indexOfObject(child) == CC_INVALID_INDEX) {
        m_children->addObject(child);
        child->setParentBone(this);
    }
}

void CCBone::removeChildBone(CCBone* child, bool recursion) {
    if (m_children == nullptr || m_children->indexOfObject(child) == CC_INVALID_INDEX) return;
    if (recursion) {
        CCArray* grandChildren = child->m_children;
        while (grandChildren != nullptr && grandChildren->count() > 0) {
            // Takes the last grandchild each time, and each call shrinks the array, so the loop
            // ends when the array is empty.
            child->removeChildBone(static_cast<CCBone*>(grandChildren->lastObject()), true);
        }
    }
    child->setParentBone(nullptr);
    // The removed child's current display is cleared, so it stops showing.
    child->getDisplayManager()->setCurrentDecorativeDisplay(nullptr);
    m_children->removeObject(child);
}

void CCBone::removeFromParent(bool recursion) {
    if (m_parentBone != nullptr) m_parentBone->removeChildBone(this, recursion);
}

void CCBone::setChildArmature(CCArmature* armature) {
    if (m_childArmature == armature) return;
    // The old armature's parent bone is reset only when the child armature is being cleared.
    if (armature == nullptr && m_childArmature != nullptr) m_childArmature->setParentBone(nullptr);
    CC_SAFE_RETAIN(armature);
    CC_SAFE_RELEASE(m_childArmature);
    m_childArmature = armature;
}

CCAffineTransform CCBone::nodeToWorldTransform() {
    // The armature-space transform is followed by the armature's world transform, so an armature
    // must be set.
    return CCAffineTransformConcat(m_armatureSpaceTransform, m_armature->nodeToWorldTransform());
}

void CCBone::addDisplay(CCDisplayData* displayData, int index) {
    m_displayManager->addDisplay(displayData, index);
}

void CCBone::addDisplay(CCNode* display, int index) { m_displayManager->addDisplay(display, index); }

void CCBone::removeDisplay(int index) { m_displayManager->removeDisplay(index); }

void CCBone::changeDisplayByIndex(int index, bool force) {
    m_displayManager->changeDisplayByIndex(index, force);
}

CCNode* CCBone::getDisplayRenderNode() { return m_displayManager->getDisplayRenderNode(); }

int CCBone::getDisplayRenderNodeType() { return m_displayManager->getDisplayRenderNodeType(); }

CCArray* CCBone::getColliderBodyList() {
    CCDecorativeDisplay* current = m_displayManager->getCurrentDecorativeDisplay();
    // Returns null when there is no current display or it has no collider detector.
    if (current == nullptr || current->getColliderDetector() == nullptr) return nullptr;
    return current->getColliderDetector()->getColliderBodyList();
}

const CCColliderFilter* CCBone::getColliderFilter() {
    CCDecorativeDisplay* current = m_displayManager->getCurrentDecorativeDisplay();
    if (current == nullptr || current->getColliderDetector() == nullptr) return nullptr;
    return &current->getColliderDetector()->getColliderFilter();
}

void CCBone::setColliderFilter(const CCColliderFilter& filter) {
    CCArray* list = m_displayManager->getDecorativeDisplayList();
    // The filter goes to every display's detector, not only the current one, so it still holds
    // after the display changes.
    for (unsigned int i = 0; list != nullptr && i < list->count(); ++i) {
        CCColliderDetector* detector =
            static_cast<CCDecorativeDisplay*>(list->objectAtIndex(i))->getColliderDetector();
        if (detector != nullptr) detector->setColliderFilter(filter);
    }
}

}  // namespace extension
}  // namespace tarra
