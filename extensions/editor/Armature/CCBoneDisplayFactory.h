/*
 * Declares the static entry points that turn display data into nodes and keep them following their
 * bone. Each display kind has an add, create and update function, and the three generic functions
 * dispatch on the display type.
 */
#pragma once

#include "scene/CCNode.h"

namespace tarra {
namespace extension {

class CCBone;
class CCDecorativeDisplay;
class CCDisplayData;
class CCSkin;
class CCArmature;

// Builds display nodes from display data by kind and keeps the current display in step with its
// bone each frame.
class CCBoneDisplayFactory {
public:
    // Copies displayData onto decoDisplay before building, so the caller keeps ownership of its
    // own data.
    static void addDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, CCDisplayData* displayData);
    // Needs display data already stored on decoDisplay, and replaces its display node.
    static void createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    // `dirty` says the bone's transform changed this frame.
    static void updateDisplay(CCBone* bone, float dt, bool dirty);

    static void addSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, CCDisplayData* displayData);
    static void createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void initSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay, const char* displayName,
                                  CCSkin* skin);

    static void addArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                   CCDisplayData* displayData);
    static void createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void updateArmatureDisplay(CCBone* bone, CCNode* display, float dt);

    static void addParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                   CCDisplayData* displayData);
    static void createParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void updateParticleDisplay(CCBone* bone, CCNode* display, float dt);
};

}  // namespace extension
}  // namespace tarra
