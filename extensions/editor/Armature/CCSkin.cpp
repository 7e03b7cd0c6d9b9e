/*
 * Places a bone's sprite within its armature and feeds its quad to the armature's texture atlas.
 * setSkinData turns a pose record into sprite scale, rotation and position, and caches the
 * resulting parent transform. updateArmatureTransform chains that cached transform with the bone's
 * armature transform into m_transform, which updateTransform and the world transforms then read.
 * setBone must come first, because without a bone updateArmatureTransform returns at once.
 */
#include "editor/Armature/CCSkin.h"

#include "editor/Armature/CCArmature.h"
#include "editor/Armature/CCBone.h"
#include "editor/Armature/CCDatas.h"
#include "scene/ccCreate.h"
#include "sprites/CCSpriteFrameCache.h"

namespace tarra {
namespace extension {

namespace {

// Converts the record's skews, stored in radians, into the degrees that the sprite rotation
// setters take.
const float kRadiansToDegrees = 57.29578f;

}  // namespace

CCSkin* CCSkin::create() { return ccCreateInitialised<CCSkin>(); }

CCSkin* CCSkin::create(const char* fileName) {
    return ccAutoreleaseIfInitialised(new CCSkin(),
                                      [fileName](CCSkin* skin) { return skin->initWithFile(fileName); });
}

CCSkin* CCSkin::createWithSpriteFrameName(const char* frameName) {
    return ccAutoreleaseIfInitialised(
        new CCSkin(), [frameName](CCSkin* skin) { return skin->initWithSpriteFrameName(frameName); });
}

CCSkin::CCSkin() : m_skinData(new CCBaseData()), m_skinTransform(CCAffineTransformMakeIdentity()) {}

CCSkin::~CCSkin() { delete m_skinData; }

bool CCSkin::initWithSpriteFrameName(const char* frameName) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName);
    // A name missing from the shared frame cache fails before the sprite is touched; otherwise the
    // display name is stored even when sprite init fails.
    if (frame == nullptr) return false;
    const bool ok = CCSprite::initWithSpriteFrame(frame);
    m_displayName = frameName;
    return ok;
}

bool CCSkin::initWithFile(const char* fileName) {
    const bool ok = CCSprite::initWithFile(fileName);
    m_displayName = fileName != nullptr ? fileName : "";
    return ok;
}

void CCSkin::setSkinData(const CCBaseData& data) {
    m_skinData->copy(&data);
    setScaleX(data.scaleX);
    setScaleY(data.scaleY);
    // Skew X drives rotation X directly while skew Y is negated for rotation Y; a skew of 0.5 rad
    // gives about 28.65 degrees.
    setRotationX(data.skewX * kRadiansToDegrees);
    setRotationY(-data.skewY * kRadiansToDegrees);
    setPosition(CCPoint(data.x, data.y));
    // Read after all the setters so the cached transform reflects this data; the armature-space
    // transform is then rebuilt from it.
    m_skinTransform = nodeToParentTransform();
    updateArmatureTransform();
}

const CCBaseData& CCSkin::getSkinData() { return *m_skinData; }

void CCSkin::setBone(CCBone* bone) {
    m_bone = bone;
    // Without a bone or an armature the previous armature and atlas stay; otherwise the atlas is
    // the armature's one for this skin's texture.
    if (bone != nullptr && bone->getArmature() != nullptr) {
        m_armature = bone->getArmature();
        setTextureAtlas(m_armature->getTextureAtlasWithTexture(m_pobTexture));
    }
}

void CCSkin::updateArmatureTransform() {
    if (m_bone == nullptr) return;
    // The node's cached transform becomes the skin's placement in armature space; the quad and
    // the bounding box read it from there.
    m_transform = CCAffineTransformConcat(m_skinTransform, m_bone->getNodeToArmatureTransform());
    // The armature's own parent transform is folded in only when it is batched, so the quad lands
    // in the batch node's space.
    if (m_armature != nullptr && m_armature->getBatchNode() != nullptr) {
        m_transform = CCAffineTransformConcat(m_transform, m_armature->nodeToParentTransform());
    }
    m_transformDirty = false;
    m_inverseDirty = true;
}

void CCSkin::updateTransform() {
    const CCAffineTransform& t = m_transform;
    if (m_visible) {
        const float x1 = m_obOffsetPosition.x;
        const float y1 = m_obOffsetPosition.y;
        const float x2 = x1 + m_obRect.size.width;
        const float y2 = y1 + m_obRect.size.height;
        const float z = m_vertexZ;
        // Each corner maps (x, y) to (x*a + y*c + tx, x*b + y*d + ty); with an identity transform,
        // offset (2, 3) and a 10 by 4 rect give bl (2, 3) and tr (12, 7).
        m_sQuad.bl.vertices = vertex3(x1 * t.a + y1 * t.c + t.tx, x1 * t.b + y1 * t.d + t.ty, z);
        m_sQuad.br.vertices = vertex3(x2 * t.a + y1 * t.c + t.tx, x2 * t.b + y1 * t.d + t.ty, z);
        m_sQuad.tr.vertices = vertex3(x2 * t.a + y2 * t.c + t.tx, x2 * t.b + y2 * t.d + t.ty, z);
        m_sQuad.tl.vertices = vertex3(x1 * t.a + y2 * t.c + t.tx, x1 * t.b + y2 * t.d + t.ty, z);
    } else {
        // A hidden skin still writes its quad, but with every corner at the origin, so it covers
        // no area.
        m_sQuad.bl.vertices = m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices =
            vertex3(0, 0, 0);
    }
    // Appended after the quads already drawn this frame; a full atlas is grown by the armature first.
    if (m_pobTextureAtlas != nullptr &&
        m_pobTextureAtlas->getTotalQuads() < m_pobTextureAtlas->getCapacity()) {
        // Writing at index getTotalQuads() places this quad after the ones already in the atlas.
        m_pobTextureAtlas->updateQuad(&m_sQuad, m_pobTextureAtlas->getTotalQuads());
    }
}

// m_transform is in armature or batch space, so the armature's world transform is appended when
// there is an armature.
CCAffineTransform CCSkin::nodeToWorldTransform() {
    if (m_armature == nullptr) return m_transform;
    return CCAffineTransformConcat(m_transform, m_armature->nodeToWorldTransform());
}

CCAffineTransform CCSkin::nodeToWorldTransformAR() {
    // Same as nodeToWorldTransform, except that the translation is moved to where the anchor point
    // lands, so the result's origin is the anchor.
    CCAffineTransform display = m_transform;
    const CCPoint anchor = CCPointApplyAffineTransform(m_anchorPointInPoints, display);
    display.tx = anchor.x;
    display.ty = anchor.y;
    if (m_armature == nullptr) return display;
    return CCAffineTransformConcat(display, m_armature->nodeToWorldTransform());
}

}  // namespace extension
}  // namespace tarra
