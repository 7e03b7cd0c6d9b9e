/*
 * Draws a skeleton as a scene-graph node. Each frame, update advances the skeleton by the delta
 * times timeScale. draw walks the slots in draw order, turns each region attachment into a
 * textured quad and batches consecutive quads that share a page's texture atlas into one draw
 * call. The node may own its skeleton data and the atlas it read, and frees them in its
 * destructor. Debug drawing outlines region quads and bones, boundingBox measures the region
 * corners, and most other members forward to the Skeleton functions.
 */
#include "skeleton/CCSkeleton.h"

#include <cfloat>

#include "renderer/CCDrawingPrimitives.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/ccGLStateCache.h"
#include "renderer/ccNodeDrawSetup.h"
#include "skeleton/SkeletonJson.h"

namespace tarra {
namespace extension {

namespace {
// Integer toward zero, low 8 bits kept; values an int cannot hold give 0.
GLubyte toByte(float value) {
    // The negated test also sends NaN to 0. Example: 255.0 gives 255, while 300.0 gives 44, since
    // only the low 8 bits survive.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<GLubyte>(static_cast<int>(value));
}

// Reads the index-th x,y pair from both arrays; the vertices and the uvs share one corner order.
void setCorner(ccV3F_C4B_T2F& corner, const float* vertices, const float* uvs, int index, ccColor4B color) {
    corner.colors = color;
    corner.vertices.x = vertices[index * 2];
    corner.vertices.y = vertices[index * 2 + 1];
    corner.texCoords.u = uvs[index * 2];
    corner.texCoords.v = uvs[index * 2 + 1];
}
}  // namespace

void RegionAttachment_updateQuad(RegionAttachment* self, const Slot* slot, ccV3F_C4B_T2F_Quad* quad,
                                 bool premultipliedAlpha) {
    float vertices[8];
    const Skeleton* skeleton = slot->skeleton;
    // The world vertices are offset by the skeleton's position, and the colour is the skeleton
    // tint times the slot tint.
    RegionAttachment_computeWorldVertices(self, skeleton->x, skeleton->y, slot->bone, vertices);

    GLubyte r = toByte(skeleton->r * slot->r * 255);
    GLubyte g = toByte(skeleton->g * slot->g * 255);
    GLubyte b = toByte(skeleton->b * slot->b * 255);
    const float normalizedAlpha = skeleton->a * slot->a;
    // With premultiplied alpha, each channel byte is scaled again by the combined alpha. Example:
    // a red byte of 200 with alpha 0.5 becomes 100, and the alpha byte is 127.
    if (premultipliedAlpha) {
        r = toByte(r * normalizedAlpha);
        g = toByte(g * normalizedAlpha);
        b = toByte(b * normalizedAlpha);
    }
    const ccColor4B color = {r, g, b, toByte(normalizedAlpha * 255)};
    // Corners 0 to 3 of the computed vertices map to bottom-left, top-left, top-right and
    // bottom-right.
    setCorner(quad->bl, vertices, self->uvs, 0, color);
    setCorner(quad->tl, vertices, self->uvs, 1, color);
    setCorner(quad->tr, vertices, self->uvs, 2, color);
    setCorner(quad->br, vertices, self->uvs, 3, color);
}

CCSkeleton* CCSkeleton::createWithData(SkeletonData* skeletonData, bool ownsSkeletonData) {
    // Null data gives null and no node is made. Otherwise the node is autoreleased, so the caller
    // retains it or adds it to a parent to keep it.
    if (!skeletonData) return nullptr;
    CCSkeleton* node = new CCSkeleton();
    node->initialize();
    node->setSkeletonData(skeletonData, ownsSkeletonData);
    node->autorelease();
    return node;
}

CCSkeleton* CCSkeleton::createWithFile(const char* skeletonDataFile, Atlas* atlas, float scale) {
    return createFromFile<CCSkeleton>(skeletonDataFile, atlas, scale);
}

CCSkeleton* CCSkeleton::createWithFile(const char* skeletonDataFile, const char* atlasFile, float scale) {
    return createFromFile<CCSkeleton>(skeletonDataFile, atlasFile, scale);
}

bool CCSkeleton::initWithFile(const char* skeletonDataFile, Atlas* atlas, float scale) {
    // Attachments reach their textures through the atlas regions (see getTextureAtlas). This
    // overload does not own the atlas, so the atlas must outlive the node. The JSON reader is
    // disposed as soon as the data is read, and the node owns the data it returns.
    if (!atlas) return false;
    SkeletonJson* json = SkeletonJson_create(atlas);
    if (!json) return false;
    json->scale = scale;
    SkeletonData* skeletonData = SkeletonJson_readSkeletonDataFile(json, skeletonDataFile);
    SkeletonJson_dispose(json);
    if (!skeletonData) return false;
    initialize();
    setSkeletonData(skeletonData, true);
    return true;
}

bool CCSkeleton::initWithFile(const char* skeletonDataFile, const char* atlasFile, float scale) {
    // The atlas read here is stored so that the destructor disposes it, even when reading the
    // skeleton data fails afterwards.
    m_atlas = Atlas_readAtlasFile(atlasFile);
    return m_atlas && initWithFile(skeletonDataFile, m_atlas, scale);
}

CCSkeleton::~CCSkeleton() {
    // The data is reached through the skeleton, so it is freed before Skeleton_dispose frees the
    // skeleton. Atlas_dispose returns at once when no atlas was read here.
    if (m_ownsSkeletonData && skeleton) SkeletonData_dispose(skeleton->data);
    Atlas_dispose(m_atlas);
    Skeleton_dispose(skeleton);
}

void CCSkeleton::initialize() {
    init();
    // Premultiplied alpha is the default, and scheduleUpdate makes update run every frame.
    setOpacityModifyRGB(true);
    setShaderProgram(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    scheduleUpdate();
}

void CCSkeleton::setSkeletonData(SkeletonData* skeletonData, bool ownsSkeletonData) {
    // rootBone is the first bone, or null when there are no bones or Skeleton_create failed.
    skeleton = Skeleton_create(skeletonData);
    rootBone = skeleton && skeleton->boneCount ? skeleton->bones[0] : nullptr;
    m_ownsSkeletonData = ownsSkeletonData;
    // Without a skeleton the node cannot give the data back through it, so it is released here.
    if (!skeleton && ownsSkeletonData) SkeletonData_dispose(skeletonData);
}

void CCSkeleton::update(float deltaTime) {
    // Example: a timeScale of 0.5 plays at half speed.
    if (skeleton) Skeleton_update(skeleton, deltaTime * timeScale);
}

CCTextureAtlas* CCSkeleton::getTextureAtlas(RegionAttachment* regionAttachment) {
    // With the engine texture hooks, the page's renderer object is the CCTextureAtlas made by
    // engineCreateTexture. The result is null when the attachment has no region or the region has
    // no page.
    const AtlasRegion* region = static_cast<const AtlasRegion*>(regionAttachment->rendererObject);
    return region && region->page ? static_cast<CCTextureAtlas*>(region->page->rendererObject) : nullptr;
}

void CCSkeleton::draw() {
    if (!skeleton) return;
    CC_NODE_DRAW_SETUP();
    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    // The node's displayed colour and opacity become the skeleton tint, premultiplied by opacity
    // when the node uses premultiplied alpha.
    const ccColor3B& color = getDisplayedColor();
    skeleton->r = color.r / 255.0f;
    skeleton->g = color.g / 255.0f;
    skeleton->b = color.b / 255.0f;
    skeleton->a = getDisplayedOpacity() / 255.0f;
    if (m_premultipliedAlpha) {
        skeleton->r *= skeleton->a;
        skeleton->g *= skeleton->a;
        skeleton->b *= skeleton->a;
    }

    ccV3F_C4B_T2F_Quad quad;
    // Only x and y are rewritten for each quad, so z is set once.
    quad.tl.vertices.z = quad.tr.vertices.z = quad.bl.vertices.z = quad.br.vertices.z = 0;
    CCTextureAtlas* textureAtlas = nullptr;
    for (int i = 0; i < skeleton->slotCount; ++i) {
        const Slot* slot = skeleton->drawOrder[i];
        if (!slot->attachment || slot->attachment->type != ATTACHMENT_REGION) continue;
        RegionAttachment* attachment = reinterpret_cast<RegionAttachment*>(slot->attachment);
        CCTextureAtlas* regionTextureAtlas = getTextureAtlas(attachment);
        // A change of texture atlas flushes the quads gathered so far. A run of slots on one page
        // is drawn in one call, and draw order is kept across pages.
        if (regionTextureAtlas != textureAtlas && textureAtlas) {
            textureAtlas->drawQuads();
            textureAtlas->removeAllQuads();
        }
        textureAtlas = regionTextureAtlas;
        // An attachment without an atlas is skipped. textureAtlas is now null, so the next change
        // has nothing to flush for it.
        if (!textureAtlas) continue;
        const unsigned int capacity = textureAtlas->getCapacity();
        // A full atlas doubles its capacity, or takes 4 when it has none; draw returns if the
        // resize fails.
        if (textureAtlas->getTotalQuads() == capacity &&
            !textureAtlas->resizeCapacity(capacity ? capacity * 2 : 4)) {
            return;
        }
        RegionAttachment_updateQuad(attachment, slot, &quad, m_premultipliedAlpha);
        // Index totalQuads appends the quad after those already gathered.
        textureAtlas->updateQuad(&quad, textureAtlas->getTotalQuads());
    }
    if (textureAtlas) {
        // Flushes the last run. removeAllQuads empties the atlas, so the next frame fills it from
        // index 0.
        textureAtlas->drawQuads();
        textureAtlas->removeAllQuads();
    }
    // quad is handed on as scratch space, and its z stays 0.
    if (debugSlots || debugBones) drawDebug(&quad);
}

void CCSkeleton::drawDebug(ccV3F_C4B_T2F_Quad* quad) {
    // Slot outlines are blue polygons through the quad corners, computed without
    // premultiplication.
    if (debugSlots) {
        ccDrawColor4B(0, 0, 255, 255);
        glLineWidth(1);
        for (int i = 0; i < skeleton->slotCount; ++i) {
            const Slot* slot = skeleton->drawOrder[i];
            if (!slot->attachment || slot->attachment->type != ATTACHMENT_REGION) continue;
            RegionAttachment_updateQuad(reinterpret_cast<RegionAttachment*>(slot->attachment), slot, quad,
                                        false);
            const CCPoint points[4] = {CCPoint(quad->bl.vertices.x, quad->bl.vertices.y),
                                       CCPoint(quad->br.vertices.x, quad->br.vertices.y),
                                       CCPoint(quad->tr.vertices.x, quad->tr.vertices.y),
                                       CCPoint(quad->tl.vertices.x, quad->tl.vertices.y)};
            ccDrawPoly(points, 4, true);
        }
    }
    if (debugBones) {
        glLineWidth(2);
        ccDrawColor4B(255, 0, 0, 255);
        for (int i = 0; i < skeleton->boneCount; ++i) {
            const Bone* bone = skeleton->bones[i];
            // Each bone is a red line of its length along its world x axis (m00, m10) from its
            // world origin. Example: length 10 with m00 1 and m10 0 from (5, 5) ends at (15, 5).
            const float x = bone->data->length * bone->m00 + bone->worldX;
            const float y = bone->data->length * bone->m10 + bone->worldY;
            ccDrawLine(CCPoint(bone->worldX, bone->worldY), CCPoint(x, y));
        }
        ccPointSize(4);
        ccDrawColor4B(0, 0, 255, 255);
        for (int i = 0; i < skeleton->boneCount; ++i) {
            const Bone* bone = skeleton->bones[i];
            ccDrawPoint(CCPoint(bone->worldX, bone->worldY));
            // The first bone's point is blue, and the colour switches to green after it, so every
            // other bone point is green.
            if (i == 0) ccDrawColor4B(0, 255, 0, 255);
        }
    }
}

CCRect CCSkeleton::boundingBox() {
    // Corners are scaled by the node's scale but not rotated, then offset by its position; slots
    // without a region attachment do not count. Example: corners from x -10 to 10 at scale 2 and
    // position x 100 give x 80 and width 40.
    float minX = FLT_MAX, minY = FLT_MAX, maxX = -FLT_MAX, maxY = -FLT_MAX;
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();
    bool any = false;
    float vertices[8];
    for (int i = 0; skeleton && i < skeleton->slotCount; ++i) {
        const Slot* slot = skeleton->slots[i];
        if (!slot->attachment || slot->attachment->type != ATTACHMENT_REGION) continue;
        RegionAttachment_computeWorldVertices(reinterpret_cast<RegionAttachment*>(slot->attachment),
                                              skeleton->x, skeleton->y, slot->bone, vertices);
        for (int ii = 0; ii < 8; ii += 2) {
            const float x = vertices[ii] * scaleX;
            const float y = vertices[ii + 1] * scaleY;
            if (x < minX) minX = x;
            if (y < minY) minY = y;
            if (x > maxX) maxX = x;
            if (y > maxY) maxY = y;
        }
        any = true;
    }
    const CCPoint& position = getPosition();
    // Nothing to draw: an empty box at the node's position rather than one spanning all floats.
    if (!any) return CCRect(position.x, position.y, 0, 0);
    return CCRect(position.x + minX, position.y + minY, maxX - minX, maxY - minY);
}

// These forward the node's skeleton, which is null when setSkeletonData could not create one.
void CCSkeleton::updateWorldTransform() { Skeleton_updateWorldTransform(skeleton); }
void CCSkeleton::setToSetupPose() { Skeleton_setToSetupPose(skeleton); }
void CCSkeleton::setBonesToSetupPose() { Skeleton_setBonesToSetupPose(skeleton); }
void CCSkeleton::setSlotsToSetupPose() { Skeleton_setSlotsToSetupPose(skeleton); }
Bone* CCSkeleton::findBone(const char* boneName) const { return Skeleton_findBone(skeleton, boneName); }
Slot* CCSkeleton::findSlot(const char* slotName) const { return Skeleton_findSlot(skeleton, slotName); }
bool CCSkeleton::setSkin(const char* skinName) { return Skeleton_setSkinByName(skeleton, skinName) != 0; }

Attachment* CCSkeleton::getAttachment(const char* slotName, const char* attachmentName) const {
    return Skeleton_getAttachmentForSlotName(skeleton, slotName, attachmentName);
}

bool CCSkeleton::setAttachment(const char* slotName, const char* attachmentName) {
    return Skeleton_setAttachment(skeleton, slotName, attachmentName) != 0;
}

ccBlendFunc CCSkeleton::getBlendFunc() { return m_blendFunc; }
void CCSkeleton::setBlendFunc(ccBlendFunc blendFunc) { m_blendFunc = blendFunc; }
// The same flag drives premultiplication in draw and updateQuad; the blend function stays as set
// through setBlendFunc.
void CCSkeleton::setOpacityModifyRGB(bool value) { m_premultipliedAlpha = value; }
bool CCSkeleton::isOpacityModifyRGB() { return m_premultipliedAlpha; }

}  // namespace extension
}  // namespace tarra
