/*
 * Builds particle-system nodes for the reader and applies the particle-specific properties it
 * hands over one at a time. Each handler matches the property name with strcmp, sets the matching
 * field on the node and passes every other name to the base CCNodeLoader handler of the same type,
 * so shared node properties keep working. The handlers cast the node with static_cast, which holds
 * only for nodes this loader's createCCNode made.
 */
#include "CCBReader/CCParticleSystemQuadLoader.h"

#include <cstring>

namespace tarra::extension {

// Autoreleased like the other loaders; the library's registration supplies the reference that
// keeps it.
CCParticleSystemQuadLoader* CCParticleSystemQuadLoader::loader() {
    auto* loader = new CCParticleSystemQuadLoader();
    loader->autorelease();
    return loader;
}

// Parent and reader are unused: each particle node starts from the default create() and gets its
// settings from the handlers below.
CCNode* CCParticleSystemQuadLoader::createCCNode(CCNode*, CCBReader*) {
    return CCParticleSystemQuad::create();
}

void CCParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent,
                                                                const char* pPropertyName,
                                                                int pIntegerLabeled, CCBReader* pCCBReader) {
    // static_cast does no check, so a node of another class here would be misread.
    auto* node = static_cast<CCParticleSystemQuad*>(pNode);
    if (std::strcmp(pPropertyName, "emitterMode") == 0) {
        // The labeled integer is passed to the node unchanged as the mode value.
        node->setEmitterMode(pIntegerLabeled);
    } else {
        CCNodeLoader::onHandlePropTypeIntegerLabeled(pNode, pParent, pPropertyName, pIntegerLabeled,
                                                     pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypePoint(CCNode* pNode, CCNode* pParent,
                                                       const char* pPropertyName, CCPoint pPoint,
                                                       CCBReader* pCCBReader) {
    auto* node = static_cast<CCParticleSystemQuad*>(pNode);
    // Both point properties are stored on the node exactly as read.
    if (std::strcmp(pPropertyName, "posVar") == 0) {
        node->setPosVar(pPoint);
    } else if (std::strcmp(pPropertyName, "gravity") == 0) {
        node->setGravity(pPoint);
    } else {
        CCNodeLoader::onHandlePropTypePoint(pNode, pParent, pPropertyName, pPoint, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent,
                                                       const char* pPropertyName, float pFloat,
                                                       CCBReader* pCCBReader) {
    auto* node = static_cast<CCParticleSystemQuad*>(pNode);
    // emissionRate and duration are plain floats; any other float name goes to the base handler.
    if (std::strcmp(pPropertyName, "emissionRate") == 0) {
        node->setEmissionRate(pFloat);
    } else if (std::strcmp(pPropertyName, "duration") == 0) {
        node->setDuration(pFloat);
    } else {
        CCNodeLoader::onHandlePropTypeFloat(pNode, pParent, pPropertyName, pFloat, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeInteger(CCNode* pNode, CCNode* pParent,
                                                         const char* pPropertyName, int pInteger,
                                                         CCBReader* pCCBReader) {
    auto* node = static_cast<CCParticleSystemQuad*>(pNode);
    if (std::strcmp(pPropertyName, "totalParticles") == 0) {
        // The reader's int is converted to unsigned for the particle count, e.g. 250 becomes 250u.
        node->setTotalParticles(static_cast<unsigned int>(pInteger));
    } else {
        CCNodeLoader::onHandlePropTypeInteger(pNode, pParent, pPropertyName, pInteger, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeFloatVar(CCNode* pNode, CCNode* pParent,
                                                          const char* pPropertyName, float* pFloatVar,
                                                          CCBReader* pCCBReader) {
    auto* node = static_cast<CCParticleSystemQuad*>(pNode);
    // Every float-var property arrives as a two-element array: [0] is the base value and [1] its
    // variance. E.g. life {3.0, 0.5} sets life to 3.0 and lifeVar to 0.5, and each pair below is
    // split the same way.
    if (std::strcmp(pPropertyName, "life") == 0) {
        node->setLife(pFloatVar[0]);
        node->setLifeVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "startSize") == 0) {
        node->setStartSize(pFloatVar[0]);
        node->setStartSizeVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "endSize") == 0) {
        node->setEndSize(pFloatVar[0]);
        node->setEndSizeVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "startSpin") == 0) {
        node->setStartSpin(pFloatVar[0]);
        node->setStartSpinVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "endSpin") == 0) {
        node->setEndSpin(pFloatVar[0]);
        node->setEndSpinVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "angle") == 0) {
        node->setAngle(pFloatVar[0]);
        node->setAngleVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "speed") == 0) {
        node->setSpeed(pFloatVar[0]);
        node->setSpeedVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "tangentialAccel") == 0) {
        node->setTangentialAccel(pFloatVar[0]);
        node->setTangentialAccelVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "radialAccel") == 0) {
        node->setRadialAccel(pFloatVar[0]);
        node->setRadialAccelVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "startRadius") == 0) {
        node->setStartRadius(pFloatVar[0]);
        node->setStartRadiusVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "endRadius") == 0) {
        node->setEndRadius(pFloatVar[0]);
        node->setEndRadiusVar(pFloatVar[1]);
    } else if (std::strcmp(pPropertyName, "rotatePerSecond") == 0) {
        node->setRotatePerSecond(pFloatVar[0]);
        node->setRotatePerSecondVar(pFloatVar[1]);
    } else {
        // Names not listed above reach the base handler with the same two-value array.
        CCNodeLoader::onHandlePropTypeFloatVar(pNode, pParent, pPropertyName, pFloatVar, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeColor4FVar(CCNode* pNode, CCNode* pParent,
                                                            const char* pPropertyName,
                                                            ccColor4F* pCCColor4FVar, CCBReader* pCCBReader) {
    auto* node = static_cast<CCParticleSystemQuad*>(pNode);
    // Colors come in pairs too: [0] is the color and [1] its variance, set through separate
    // setters.
    if (std::strcmp(pPropertyName, "startColor") == 0) {
        node->setStartColor(pCCColor4FVar[0]);
        node->setStartColorVar(pCCColor4FVar[1]);
    } else if (std::strcmp(pPropertyName, "endColor") == 0) {
        node->setEndColor(pCCColor4FVar[0]);
        node->setEndColorVar(pCCColor4FVar[1]);
    } else {
        CCNodeLoader::onHandlePropTypeColor4FVar(pNode, pParent, pPropertyName, pCCColor4FVar, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent,
                                                           const char* pPropertyName,
                                                           ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader) {
    auto* node = static_cast<CCParticleSystemQuad*>(pNode);
    if (std::strcmp(pPropertyName, "blendFunc") == 0) {
        // The blend function is copied into the node as read.
        node->setBlendFunc(pCCBlendFunc);
    } else {
        CCNodeLoader::onHandlePropTypeBlendFunc(pNode, pParent, pPropertyName, pCCBlendFunc, pCCBReader);
    }
}

void CCParticleSystemQuadLoader::onHandlePropTypeTexture(CCNode* pNode, CCNode* pParent,
                                                         const char* pPropertyName, CCTexture2D* pCCTexture2D,
                                                         CCBReader* pCCBReader) {
    auto* node = static_cast<CCParticleSystemQuad*>(pNode);
    if (std::strcmp(pPropertyName, "texture") == 0) {
        // A null texture is skipped, leaving whatever texture the node already has.
        if (pCCTexture2D) node->setTexture(pCCTexture2D);
    } else {
        CCNodeLoader::onHandlePropTypeTexture(pNode, pParent, pPropertyName, pCCTexture2D, pCCBReader);
    }
}

}  // namespace tarra::extension
