/*
 * Builds an armature node from the registered armature and animation records and draws its bones.
 * initWithName creates the animation player, the bone dictionary, the top-bone list and the atlas
 * dictionary. It then makes one bone per bone record, parents first, and poses each from the first
 * frame of the first listed movement. Each bone sits in the name dictionary and among the node's
 * children, and top bones also sit in the top list, which update steps after the animation. draw
 * batches sprite skins into a shared texture atlas and flushes it whenever the atlas or blend
 * changes or another kind of node must draw.
 */
#include "editor/Armature/CCArmature.h"

#include <cmath>

#include "editor/Armature/CCArmatureAnimation.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "editor/Armature/CCBatchNode.h"
#include "editor/Armature/CCColliderDetector.h"
#include "editor/Armature/CCDatas.h"
#include "editor/Armature/CCDecorativeDisplay.h"
#include "editor/Armature/CCDisplayManager.h"
#include "editor/Armature/CCSkin.h"
#include "renderer/CCShaderCache.h"
#include "renderer/ccGLStateCache.h"
#include "renderer/ccNodeDrawSetup.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {
namespace extension {

namespace {

const char* const kUnnamedArmature = "new_armature";

}  // namespace

CCArmature* CCArmature::create() { return ccCreateInitialised<CCArmature>(); }

CCArmature* CCArmature::create(const char* name) {
    return ccAutoreleaseIfInitialised(new CCArmature(),
                                      [name](CCArmature* a) { return a->initWithName(name); });
}

CCArmature* CCArmature::create(const char* name, CCBone* parentBone) {
    return ccAutoreleaseIfInitialised(new CCArmature(), [name, parentBone](CCArmature* a) {
        return a->initWithParentBone(name, parentBone);
    });
}

CCArmature::CCArmature() = default;

CCArmature::~CCArmature() {
    if (m_boneDic != nullptr) {
        m_boneDic->removeAllObjects();
        m_boneDic->release();
    }
    if (m_topBoneList != nullptr) {
        m_topBoneList->removeAllObjects();
        m_topBoneList->release();
    }
    CC_SAFE_RELEASE(m_animation);
    CC_SAFE_RELEASE(m_textureAtlasDic);
    CC_SAFE_RELEASE(m_armatureData);
}

bool CCArmature::init() { return initWithName(nullptr); }

bool CCArmature::initWithParentBone(const char* name, CCBone* parentBone) {
    m_parentBone = parentBone;
    return initWithName(name);
}

// Each container is released and recreated, and existing children are removed first, so calling
// init again starts from an empty armature.
bool CCArmature::initWithName(const char* name) {
    if (!CCNodeRGBA::init()) return false;
    removeAllChildren();

    CC_SAFE_RELEASE(m_animation);
    m_animation = new CCArmatureAnimation();
    m_animation->init(this);

    CC_SAFE_RELEASE(m_boneDic);
    m_boneDic = new CCDictionary();
    CC_SAFE_RELEASE(m_topBoneList);
    m_topBoneList = new CCArray();
    m_topBoneList->init();
    CC_SAFE_RELEASE(m_textureAtlasDic);
    m_textureAtlasDic = new CCDictionary();

    // Premultiplied-alpha blending, which is restored after every non-normal blend and after every
    // foreign child draws.
    m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    m_name = name != nullptr ? name : "";

    CCArmatureDataManager* manager = CCArmatureDataManager::shared();
    if (!m_name.empty()) {
        CCAnimationData* animationData = manager->getAnimationData(m_name.c_str());
        m_animation->setAnimationData(animationData);
        setArmatureData(manager->getArmatureData(m_name.c_str()));

        if (m_armatureData != nullptr) {
            CCDictElement* element = nullptr;
            // Bones already made as another bone's parent are returned by createBone as they are.
            // A bone without frames in the first movement keeps the default tween data.
            CCDICT_FOREACH(&m_armatureData->boneDataByName, element) {
                CCBone* bone = createBone(element->getStrKey());
                if (bone == nullptr || animationData == nullptr || animationData->movementNames.empty())
                    continue;

                CCMovementData* movement =
                    animationData->getMovement(animationData->movementNames[0].c_str());
                if (movement == nullptr) continue;
                CCMovementBoneData* movementBoneData = movement->getMovementBoneData(bone->getName().c_str());
                if (movementBoneData == nullptr || movementBoneData->frameList.count() == 0) continue;

                auto* first = static_cast<CCFrameData*>(movementBoneData->frameList.objectAtIndex(0));
                bone->getTweenData()->copy(first);
                bone->changeDisplayByIndex(first->displayIndex, false);
            }
        }
        // The bones are posed before the box is measured, so the offset and content size reflect
        // the first frame.
        update(0);
        updateOffsetPoint();
    } else {
        // Without a name, an empty armature record and an empty animation record are registered
        // under a fixed name with an empty config path, so lookups by that name succeed.
        m_name = kUnnamedArmature;
        CCArmatureData* armatureData = CCArmatureData::create();
        armatureData->name = m_name;
        CCAnimationData* animationData = CCAnimationData::create();
        animationData->name = m_name;
        manager->addArmatureData(m_name.c_str(), armatureData, "");
        manager->addAnimationData(m_name.c_str(), animationData, "");
        setArmatureData(armatureData);
        m_animation->setAnimationData(animationData);
    }

    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    // Any schedule from an earlier init is dropped first, so a re-initialised child armature does
    // not keep one.
    unscheduleUpdate();
    // A child armature is stepped by its parent bone; a schedule of its own would only keep it
    // alive (the scheduler retains its targets) after its parent has gone.
    if (m_parentBone == nullptr) scheduleUpdate();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void CCArmature::setArmatureData(CCArmatureData* data) {
    // Held here as well: the registry may drop or replace the record while the armature lives.
    ccReplaceRetained(m_armatureData, data);
}

// Returns the existing bone when the name is already taken. Returns null when there is no name, no
// armature data or no record for the name. Example: A's parent is B and B's parent is A, with 2
// records. The recursion goes A, B, A, B until the depth reaches 3, above the count of 2. B is
// then made with no parent present and becomes a top bone, and A becomes B's child.
CCBone* CCArmature::createBone(const char* boneName) {
    if (boneName == nullptr) return nullptr;
    CCBone* existing = getBone(boneName);
    if (existing != nullptr) return existing;
    if (m_armatureData == nullptr) return nullptr;

    CCBoneData* boneData = m_armatureData->getBoneData(boneName);
    if (boneData == nullptr) return nullptr;

    CCBone* bone = nullptr;
    if (!boneData->parentName.empty()) {
        // Parents are made first. A chain longer than the bone list runs in a circle (a file that
        // makes bones their own ancestors): the bone at which it closes becomes a top bone.
        if (m_boneCreationDepth <= m_armatureData->boneDataByName.count()) {
            ++m_boneCreationDepth;
            createBone(boneData->parentName.c_str());
            --m_boneCreationDepth;
        }
        // The recursive call may already have made and set up this bone inside a cycle; returning
        // it avoids a second bone under the same name.
        if (getBone(boneName) != nullptr) return getBone(boneName);
        bone = CCBone::create(boneName);
        addBone(bone, boneData->parentName.c_str());
    } else {
        bone = CCBone::create(boneName);
        addBone(bone, "");
    }
    bone->setBoneData(boneData);
    bone->getDisplayManager()->changeDisplayByIndex(-1, false);
    return bone;
}

// Null bones and names already present are ignored. An unknown or empty parent name makes the bone
// a top bone.
void CCArmature::addBone(CCBone* bone, const char* parentName) {
    if (bone == nullptr || getBone(bone->getName().c_str()) != nullptr) return;

    CCBone* parent = parentName != nullptr ? getBone(parentName) : nullptr;
    if (parent != nullptr) {
        parent->addChildBone(bone);
    } else {
        m_topBoneList->addObject(bone);
    }
    bone->setArmature(this);
    m_boneDic->setObject(bone, bone->getName());
    addChild(bone);
}

CCBone* CCArmature::getBone(const char* name) const {
    if (name == nullptr || m_boneDic == nullptr) return nullptr;
    return static_cast<CCBone*>(m_boneDic->objectForKey(name));
}

// Held across the removals, because the dictionary and the child list may hold the last
// references.
void CCArmature::removeBone(CCBone* bone, bool recursion) {
    if (bone == nullptr) return;
    bone->retain();
    bone->setArmature(nullptr);
    bone->removeFromParent(recursion);
    if (m_topBoneList->containsObject(bone)) m_topBoneList->removeObject(bone);
    m_boneDic->removeObjectForKey(bone->getName());
    removeChild(bone, true);
    bone->release();
}

// A parent equal to the bone itself, or one that does not exist, makes the bone a top bone
// instead.
void CCArmature::changeBoneParent(CCBone* bone, const char* parentName) {
    if (bone == nullptr) return;
    bone->retain();
    if (bone->getParentBone() != nullptr) {
        CCArray* siblings = bone->getParentBone()->getChildren();
        if (siblings != nullptr) siblings->removeObject(bone);
        bone->setParentBone(nullptr);
    }
    if (parentName != nullptr) {
        CCBone* parent = getBone(parentName);
        if (parent != nullptr && parent != bone) {
            parent->addChildBone(bone);
            if (m_topBoneList->containsObject(bone)) m_topBoneList->removeObject(bone);
        } else if (!m_topBoneList->containsObject(bone)) {
            m_topBoneList->addObject(bone);
        }
    }
    bone->release();
}

// A parent bone drives this armature's update, so the armature's own schedule stops. Every bone is
// pointed at this armature again.
void CCArmature::setParentBone(CCBone* parentBone) {
    m_parentBone = parentBone;
    if (m_parentBone != nullptr) unscheduleUpdate();
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_boneDic, element) { static_cast<CCBone*>(element->getObject())->setArmature(this); }
}

// The animation advances before the top bones update. The dirty flag, set whenever the transform
// is recomputed, is cleared only after this pass.
void CCArmature::update(float dt) {
    m_animation->update(dt);
    for (unsigned int i = 0; i < m_topBoneList->count(); ++i) {
        static_cast<CCBone*>(m_topBoneList->objectAtIndex(i))->update(dt);
    }
    m_armatureTransformDirty = false;
}

// Example: with no rotation, a scale of 2 and an offset of (10, 5), tx grows by 20 and ty by 10.
CCAffineTransform CCArmature::nodeToParentTransform() {
    if (!m_transformDirty) return m_transform;
    m_armatureTransformDirty = true;
    CCNode::nodeToParentTransform();

    // The bones' box starts at the node's origin: its offset joins the translation, turned and
    // scaled with the node.
    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (m_rotationX != 0 || m_rotationY != 0) {
        const float radiansX = -(m_rotationX * 0.017453292f);
        const float radiansY = -(m_rotationY * 0.017453292f);
        cx = cosf(radiansX);
        sx = sinf(radiansX);
        cy = cosf(radiansY);
        sy = sinf(radiansY);
    }
    m_transform.tx += cy * m_offsetPoint.x * m_scaleX + -sx * m_offsetPoint.y * m_scaleY;
    m_transform.ty += sy * m_offsetPoint.x * m_scaleX + cx * m_offsetPoint.y * m_scaleY;
    return m_transform;
}

// Example: a box with origin (-30, -10) and size 60×40 gives offset (30, 10) and anchor (0.5,
// 0.25). A zero side leaves the anchor as it was, so nothing is divided by zero.
void CCArmature::updateOffsetPoint() {
    const CCRect rect = boundingBox();
    setContentSize(rect.size);
    m_offsetPoint = CCPoint(-rect.origin.x, -rect.origin.y);
    if (rect.size.width != 0 && rect.size.height != 0) {
        setAnchorPoint(CCPoint(m_offsetPoint.x / rect.size.width, m_offsetPoint.y / rect.size.height));
    }
}

// The box is the union of the bones' display boxes, with non-bone children skipped. With no bones
// it is a zero rect at the origin, which is then mapped through the node transform.
CCRect CCArmature::boundingBox() {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (unsigned int i = 0; m_children != nullptr && i < m_children->count(); ++i) {
        auto* bone = dynamic_cast<CCBone*>(m_children->objectAtIndex(i));
        if (bone == nullptr) continue;
        const CCRect r = bone->getDisplayManager()->getBoundingBox();
        if (first) {
            minX = r.getMinX();
            minY = r.getMinY();
            maxX = r.getMaxX();
            maxY = r.getMaxY();
            first = false;
        } else {
            minX = r.getMinX() < minX ? r.getMinX() : minX;
            minY = r.getMinY() < minY ? r.getMinY() : minY;
            maxX = r.getMaxX() > maxX ? r.getMaxX() : maxX;
            maxY = r.getMaxY() > maxY ? r.getMaxY() : maxY;
        }
    }
    return CCRectApplyAffineTransform(CCRect(minX, minY, maxX - minX, maxY - minY), nodeToParentTransform());
}

// Searches from the last child to the first; draw goes in child order, so the bone drawn on top
// wins.
CCBone* CCArmature::getBoneAtPoint(float x, float y) {
    if (m_children == nullptr) return nullptr;
    for (unsigned int i = m_children->count(); i-- > 0;) {
        auto* bone = dynamic_cast<CCBone*>(m_children->objectAtIndex(i));
        if (bone != nullptr && bone->getDisplayManager()->containPoint(x, y)) return bone;
    }
    return nullptr;
}

// Nested armatures use the atlases of their outermost owner, so every skin in the tree batches
// into the same atlases.
CCTextureAtlas* CCArmature::getTextureAtlasWithTexture(CCTexture2D* texture) {
    if (m_parentBone != nullptr && m_parentBone->getArmature() != nullptr) {
        return m_parentBone->getArmature()->getTextureAtlasWithTexture(texture);
    }
    if (m_batchNode != nullptr) return m_batchNode->getTextureAtlasWithTexture(texture);
    return textureAtlasForTexture(m_textureAtlasDic, texture);
}

void CCArmature::setColliderFilter(const CCColliderFilter& filter) {
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_boneDic, element) {
        static_cast<CCBone*>(element->getObject())->setColliderFilter(filter);
    }
}

// Setting the same body again does nothing. Otherwise the body points back at this armature, and
// every collider detector on every bone display receives it.
void CCArmature::setBody(cpBody* body) {
    if (m_body == body) return;
    m_body = body;
    if (m_body != nullptr) cpBodySetUserData(m_body, this);

    for (unsigned int i = 0; m_children != nullptr && i < m_children->count(); ++i) {
        auto* bone = dynamic_cast<CCBone*>(m_children->objectAtIndex(i));
        if (bone == nullptr) continue;
        CCArray* list = bone->getDisplayManager()->getDecorativeDisplayList();
        for (unsigned int j = 0; list != nullptr && j < list->count(); ++j) {
            CCColliderDetector* detector =
                static_cast<CCDecorativeDisplay*>(list->objectAtIndex(j))->getColliderDetector();
            if (detector != nullptr) detector->setBody(body);
        }
    }
}

// Refilled on each call into a member vector. The pointer stays valid, but each later call changes
// its contents; the result is null when there is no body.
const std::vector<cpShape*>* CCArmature::getShapeList() {
    if (m_body == nullptr) return nullptr;
    m_shapeList.clear();
    cpBodyEachShape(
        m_body,
        [](cpBody*, cpShape* shape, void* data) {
            static_cast<std::vector<cpShape*>*>(data)->push_back(shape);
        },
        &m_shapeList);
    return &m_shapeList;
}

void CCArmature::visit() { visitDrawingChildrenInDraw(this); }

// Draws the queued quads and then empties the atlas, so no quad is drawn twice.
void CCArmature::flushAtlas() {
    if (m_textureAtlas == nullptr) return;
    m_textureAtlas->drawQuads();
    m_textureAtlas->removeAllQuads();
}

void CCArmature::restoreDrawState() {
    CC_NODE_DRAW_SETUP();
    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
}

void CCArmature::draw() {
    // Only a stand-alone armature sets up shader and blend; a nested or batched armature draws
    // under its owner's state.
    if (m_parentBone == nullptr && m_batchNode == nullptr) restoreDrawState();

    for (unsigned int i = 0; m_children != nullptr && i < m_children->count(); ++i) {
        auto* node = static_cast<CCNode*>(m_children->objectAtIndex(i));
        auto* bone = dynamic_cast<CCBone*>(node);
        // Queued quads are flushed before a child that is not a bone draws, and the state is
        // restored afterwards, so draw order holds.
        if (bone == nullptr) {
            flushAtlas();
            node->visit();
            restoreDrawState();
            continue;
        }

        CCNode* display = bone->getDisplayRenderNode();
        if (display == nullptr) continue;

        switch (bone->getDisplayRenderNodeType()) {
            case CS_DISPLAY_SPRITE: {
                auto* skin = static_cast<CCSkin*>(display);
                CCTextureAtlas* atlas = skin->getTextureAtlas();
                const CCBlendType blend = bone->getBlendType();
                // A change of atlas, or a non-normal blend, draws what is queued first. A full
                // atlas doubles its capacity, for example from 29 to 58.
                if (m_textureAtlas != atlas || blend != BlendNormal) flushAtlas();
                m_textureAtlas = atlas;
                if (m_textureAtlas == nullptr) break;
                if (m_textureAtlas->getCapacity() == m_textureAtlas->getTotalQuads() &&
                    !m_textureAtlas->resizeCapacity(m_textureAtlas->getCapacity() * 2)) {
                    return;
                }
                skin->updateTransform();
                // The quads of a bone with a non-normal blend are drawn alone under its blend, and
                // then the default blend returns.
                if (blend != BlendNormal) {
                    const ccBlendFunc func = blendFuncForBlendType(blend);
                    ccGLBlendFunc(func.src, func.dst);
                    flushAtlas();
                    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
                }
                break;
            }
            case CS_DISPLAY_ARMATURE: {
                auto* child = static_cast<CCArmature*>(display);
                // The child armature queues its skins into the shared atlas without a final flush,
                // and this armature carries on with that atlas.
                if (m_textureAtlas != child->getTextureAtlas()) flushAtlas();
                child->draw();
                m_textureAtlas = child->getTextureAtlas();
                break;
            }
            default:
                flushAtlas();
                display->visit();
                restoreDrawState();
                break;
        }
    }

    // Only the outermost, unbatched armature flushes at the end; nested and batched armatures
    // leave their quads to their owner.
    if (m_textureAtlas != nullptr && m_batchNode == nullptr && m_parentBone == nullptr) flushAtlas();
}

}  // namespace extension
}  // namespace tarra
