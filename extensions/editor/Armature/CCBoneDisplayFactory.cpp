/*
 * Builds the display node for one of a bone's decorative displays according to its display kind: a
 * skin sprite, a nested armature or a particle system. Each frame it brings the bone's current
 * display and its collision contours up to date. The add functions store a fresh copy of the given
 * display data on the decorative display and then call the matching create function. createDisplay
 * rebuilds the node from data already stored there. updateDisplay reads the bone's display manager
 * to find both the render node and the collider detector of the current display.
 */
#include "editor/Armature/CCBoneDisplayFactory.h"

#include <string>

#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "editor/Armature/CCBone.h"
#include "editor/Armature/CCColliderDetector.h"
#include "editor/Armature/CCDatas.h"
#include "editor/Armature/CCDecorativeDisplay.h"
#include "editor/Armature/CCDisplayManager.h"
#include "editor/Armature/CCSkin.h"
#include "editor/Armature/CCTransformHelp.h"
#include "particles/CCParticleSystemQuad.h"

namespace tarra {
namespace extension {

void CCBoneDisplayFactory::addDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                      CCDisplayData* displayData) {
    // Display kinds other than the three listed leave the decorative display untouched.
    switch (displayData->displayType) {
        case CS_DISPLAY_SPRITE:
            addSpriteDisplay(bone, decoDisplay, displayData);
            break;
        case CS_DISPLAY_ARMATURE:
            addArmatureDisplay(bone, decoDisplay, displayData);
            break;
        case CS_DISPLAY_PARTICLE:
            addParticleDisplay(bone, decoDisplay, displayData);
            break;
        default:
            break;
    }
}

void CCBoneDisplayFactory::createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay) {
    switch (decoDisplay->getDisplayData()->displayType) {
        case CS_DISPLAY_SPRITE:
            createSpriteDisplay(bone, decoDisplay);
            break;
        case CS_DISPLAY_ARMATURE:
            createArmatureDisplay(bone, decoDisplay);
            break;
        case CS_DISPLAY_PARTICLE:
            createParticleDisplay(bone, decoDisplay);
            break;
        default:
            break;
    }
}

// Runs once per frame for a bone. `dirty` gates the collider update and the skin transform, but
// particle and armature displays are updated on every call.
void CCBoneDisplayFactory::updateDisplay(CCBone* bone, float dt, bool dirty) {
    CCNode* display = bone->getDisplayRenderNode();
    if (display == nullptr) return;

    CCDisplayManager* manager = bone->getDisplayManager();
    CCDecorativeDisplay* current = manager->getCurrentDecorativeDisplay();
    CCColliderDetector* detector = current != nullptr ? current->getColliderDetector() : nullptr;
    // Contours are moved only when the bone changed and the detector already has a Chipmunk body.
    // setBody must have been called first.
    if (dirty && detector != nullptr && detector->getBody() != nullptr) {
        // The translation is replaced by the anchor's position in the parent, so contour vertices
        // are measured from the display's anchor. If nodeToParent maps anchor (5,5) to (10,20),
        // tx,ty become (10,20) and a contour vertex at (0,0) lands on the anchor.
        CCAffineTransform transform = display->nodeToParentTransform();
        const CCPoint anchor = CCPointApplyAffineTransform(display->getAnchorPointInPoints(), transform);
        transform.tx = anchor.x;
        transform.ty = anchor.y;
        // The armature's own transform is appended so the contours end up in the armature's parent
        // space, where the physics body lives.
        transform = CCAffineTransformConcat(transform, bone->getArmature()->nodeToParentTransform());
        detector->updateTransform(transform);
    }

    // The switch goes by the render node's kind in the manager, not by the current display data,
    // and casts the node to match.
    switch (manager->getDisplayRenderNodeType()) {
        case CS_DISPLAY_SPRITE:
            if (dirty) static_cast<CCSkin*>(display)->updateArmatureTransform();
            break;
        case CS_DISPLAY_PARTICLE:
            updateParticleDisplay(bone, display, dt);
            break;
        case CS_DISPLAY_ARMATURE:
            updateArmatureDisplay(bone, display, dt);
            break;
        default:
            // Any other kind of node follows the bone by taking its armature-space transform as an
            // additional transform.
            display->setAdditionalTransform(bone->getNodeToArmatureTransform());
            break;
    }
}

void CCBoneDisplayFactory::addSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                            CCDisplayData* displayData) {
    // The display data is copied into a new object, so later edits to the caller's displayData do
    // not reach this display.
    CCSpriteDisplayData* data = CCSpriteDisplayData::create();
    data->copy(static_cast<CCSpriteDisplayData*>(displayData));
    decoDisplay->setDisplayData(data);
    createSpriteDisplay(bone, decoDisplay);
}

void CCBoneDisplayFactory::createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay) {
    auto* displayData = static_cast<CCSpriteDisplayData*>(decoDisplay->getDisplayData());
    const std::string textureName = CCDisplayData::textureNameFromDisplayName(displayData->displayName);

    CCSkin* skin = nullptr;
    // An empty texture name gives a blank skin. Otherwise the frame is looked up by the texture
    // name plus ".png".
    if (textureName.empty()) {
        skin = CCSkin::create();
    } else {
        // The sheets were loaded with the configuration file.
        skin = CCSkin::createWithSpriteFrameName((textureName + ".png").c_str());
    }
    // The display is set even when creation failed, so a null skin replaces whatever was shown
    // before.
    decoDisplay->setDisplay(skin);
    if (skin == nullptr) return;

    skin->setBone(bone);
    initSpriteDisplay(bone, decoDisplay, displayData->displayName.c_str(), skin);

    CCArmature* armature = bone->getArmature();
    if (armature != nullptr) {
        CCArmatureData* armatureData = armature->getArmatureData();
        // Data version 0.3 or newer takes the skin data stored on the display. Older data falls
        // back to the bone's own rest pose.
        if (armatureData != nullptr && armatureData->dataVersion >= 0.3f) {
            skin->setSkinData(displayData->skinData);
        } else {
            skin->setSkinData(*bone->getBoneData());
        }
    }
}

void CCBoneDisplayFactory::initSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                             const char* displayName, CCSkin* skin) {
    // A null display name is treated as empty before the texture name is derived from it.
    const std::string textureName =
        CCDisplayData::textureNameFromDisplayName(displayName != nullptr ? displayName : "");
    CCTextureData* textureData = CCArmatureDataManager::shared()->getTextureData(textureName.c_str());
    // Without registered texture data the skin keeps its default anchor and gets no collider.
    if (textureData == nullptr) return;

    // The texture's pivot becomes the skin's anchor, which is also the origin that updateDisplay
    // uses for the contours.
    skin->setAnchorPoint(CCPoint(textureData->pivotX, textureData->pivotY));

    // A collider detector is attached only when the texture has contours. It has no body until
    // setBody is called on it.
    if (textureData->contourDataList.count() > 0) {
        CCColliderDetector* detector = CCColliderDetector::create(bone);
        detector->addContours(&textureData->contourDataList);
        decoDisplay->setColliderDetector(detector);
    }
}

void CCBoneDisplayFactory::addArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                              CCDisplayData* displayData) {
    CCArmatureDisplayData* data = CCArmatureDisplayData::create();
    data->copy(static_cast<CCArmatureDisplayData*>(displayData));
    decoDisplay->setDisplayData(data);
    createArmatureDisplay(bone, decoDisplay);
}

void CCBoneDisplayFactory::createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay) {
    auto* displayData = static_cast<CCArmatureDisplayData*>(decoDisplay->getDisplayData());
    // The display name is used as the name of the armature to build, with this bone as its parent
    // bone.
    CCArmature* armature = CCArmature::create(displayData->displayName.c_str(), bone);
    decoDisplay->setDisplay(armature);
}

void CCBoneDisplayFactory::updateArmatureDisplay(CCBone* bone, CCNode* display, float dt) {
    (void)bone;
    // Children are sorted ahead of the update, so any z-order change made since the last frame is
    // applied first.
    display->sortAllChildren();
    display->update(dt);
}

void CCBoneDisplayFactory::addParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                              CCDisplayData* displayData) {
    CCParticleDisplayData* data = CCParticleDisplayData::create();
    data->copy(static_cast<CCParticleDisplayData*>(displayData));
    decoDisplay->setDisplayData(data);
    createParticleDisplay(bone, decoDisplay);
}

void CCBoneDisplayFactory::createParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay) {
    auto* displayData = static_cast<CCParticleDisplayData*>(decoDisplay->getDisplayData());
    // The display's plist names the particle definition. If it fails to load, a null display is
    // stored below.
    CCParticleSystemQuad* system = CCParticleSystemQuad::create(displayData->plist.c_str());
    if (system != nullptr) {
        // The system is detached from any node that holds it and then given the bone's armature as
        // parent.
        system->removeFromParentAndCleanup(true);
        if (bone->getArmature() != nullptr) system->setParent(bone->getArmature());
    }
    decoDisplay->setDisplay(system);
}

void CCBoneDisplayFactory::updateParticleDisplay(CCBone* bone, CCNode* display, float dt) {
    // Only position and scale are taken from the bone's armature-space transform. The decomposed
    // rotation and skew are not applied to the particle node.
    CCBaseData pose;
    CCTransformUtil::matrixToNode(bone->getNodeToArmatureTransform(), pose);
    display->setPosition(CCPoint(pose.x, pose.y));
    display->setScaleX(pose.scaleX);
    display->setScaleY(pose.scaleY);
    // The system is advanced by hand with the frame's dt after it has been moved.
    display->update(dt);
}

}  // namespace extension
}  // namespace tarra
