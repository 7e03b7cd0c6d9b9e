/*
 * Reads one node record's properties from a CCBReader stream and applies them to a node.
 * parseProperties reads the regular and extra counts, then each record's type, name and platform
 * byte. parseProperty has the type's parsePropType reader consume the value, then calls its
 * onHandlePropType handler only if the record applies and the reader has not failed. Some readers
 * store a base value for animated names. Extra property names are recorded on a document root's
 * user object and checked there when it is embedded. Base handlers set a few node fields by name,
 * store some values as custom properties and log the rest.
 */
#include "CCBReader/CCNodeLoader.h"

#include <cmath>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBFile.h"
#include "CCBReader/CCBRelativePositioning.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCAnimationCache.h"

namespace tarra::extension {

// The dictionary belongs to this loader from construction to destruction and collects the values
// that the Float, Integer, Bool and String handlers keep instead of applying to the node.
CCNodeLoader::CCNodeLoader() { m_pCustomProperties = new CCDictionary(); }

CCNodeLoader::~CCNodeLoader() { CC_SAFE_RELEASE(m_pCustomProperties); }

// Autoreleased: a caller that keeps the loader past the current autorelease pool must retain it.
CCNodeLoader* CCNodeLoader::loader() {
    auto* loader = new CCNodeLoader();
    loader->autorelease();
    return loader;
}

// Only creates the node; its properties are read by a separate parseProperties call.
CCNode* CCNodeLoader::loadCCNode(CCNode* pParent, CCBReader* pCCBReader) {
    return createCCNode(pParent, pCCBReader);
}

// Fallback for records whose loader does not override createCCNode: a plain node with no
// class-specific properties.
CCNode* CCNodeLoader::createCCNode(CCNode* pParent, CCBReader* pCCBReader) {
    (void)pParent;
    (void)pCCBReader;
    return CCNode::create();
}

// Only logs: an unexpected name never fails the reader, so parsing continues with the next
// property.
void CCNodeLoader::unexpectedProperty(const char* pPropertyName) {
    CCLog("Unexpected property: '%s'!\n", pPropertyName);
}

void CCNodeLoader::parseProperties(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader) {
    // Both counts come first in the record, regular before extra; every regular property precedes
    // every extra one in the loop below.
    const int numRegularProps = pCCBReader->readCount();
    const int numExturaProps = pCCBReader->readCount();
    // Summed in 64 bits so two large counts cannot overflow int; for example 2000000000 +
    // 2000000000 would wrap as int but stays 4000000000 here.
    const long long propertyCount = static_cast<long long>(numRegularProps) + numExturaProps;
    // A failure in any earlier read ends the loop; the remaining records are not consumed.
    for (long long i = 0; i < propertyCount && !pCCBReader->hasFailed(); i++) {
        // The index decides the kind: with 3 regular and 2 extra properties, i = 3 and i = 4 are
        // the extra ones.
        const bool isExtraProp = i >= numRegularProps;
        const int type = pCCBReader->readInt(false);
        const std::string propertyName = pCCBReader->readCachedString();
        // Only platform values 0 and 1 make the property apply; with any other value the
        // property's value is still read below, so the stream stays aligned.
        const int platform = pCCBReader->readByte();
        // Checked before the header values are used, so a truncated header never reaches the
        // user-object logic or the dispatch.
        if (pCCBReader->hasFailed()) return;
        // setProp starts from the platform check; only the embedded-document branch below can
        // narrow it.
        bool setProp = platform == 0 || platform == 1;

        // An extra property of a placeholder that already holds its embedded node goes to that
        // node, and only when the embedded document declared the name.
        if (auto* ccbFile = dynamic_cast<CCBFile*>(pNode);
            ccbFile && isExtraProp && ccbFile->getCCBFileNode()) {
            // The value and its handler now target the embedded document's node instead of the
            // placeholder.
            pNode = ccbFile->getCCBFileNode();
            // The declared names are the CCString list that the branch below stores on a document
            // root while that document's extra properties are read; a user object that is not an
            // array casts to null.
            auto* declared = dynamic_cast<CCArray*>(pNode->getUserObject());
            bool found = false;
            CCObject* entry = nullptr;
            // found only ever turns true, so a duplicate entry in the list changes nothing.
            CCARRAY_FOREACH(declared, entry) {
                auto* name = dynamic_cast<CCString*>(entry);
                if (name && name->compare(propertyName.c_str()) == 0) found = true;
            }
            // Both conditions must hold: platform 1 with an undeclared name is read but not
            // applied.
            setProp = setProp && found;
        } else if (isExtraProp && !dynamic_cast<CCBFile*>(pNode) &&
                   pNode == pCCBReader->getAnimationManager()->getRootNode()) {
            // A document's own root keeps the names of its extra properties so that a placeholder
            // embedding it can check them; the list is created on first use.
            auto* declared = dynamic_cast<CCArray*>(pNode->getUserObject());
            if (!declared) {
                declared = CCArray::create();
                pNode->setUserObject(declared);
            }
            // No duplicate check: a name seen twice is stored twice, which the lookup above
            // tolerates.
            declared->addObject(CCString::create(propertyName));
        }

        // An unknown type means the value's size is unknown, so the stream cannot be realigned;
        // the whole read is failed rather than the property skipped.
        if (!parseProperty(type, propertyName, setProp, pNode, pParent, pCCBReader)) {
            CCLog("Unexpected property type: '%d'!\n", type);
            pCCBReader->fail("unknown property type");
            return;
        }
    }
}

// Every case reads its value even when it does not apply, so each record consumes the same bytes
// whatever the platform or declared-name checks decide.
bool CCNodeLoader::parseProperty(int type, const std::string& name, bool applies, CCNode* pNode,
                                 CCNode* pParent, CCBReader* r) {
    const char* n = name.c_str();
    // A value read from a truncated stream is never applied.
    auto apply = [&]() { return applies && !r->hasFailed(); };
    switch (type) {
        case kCCBPropTypePosition: {
            // parsePropTypePosition already converts the raw position and sets it on the node; the
            // handler then receives the converted point.
            CCPoint v = parsePropTypePosition(pNode, pParent, r, n);
            if (apply()) onHandlePropTypePosition(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypePoint: {
            CCPoint v = parsePropTypePoint(pNode, pParent, r);
            if (apply()) onHandlePropTypePoint(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypePointLock: {
            CCPoint v = parsePropTypePointLock(pNode, pParent, r);
            if (apply()) onHandlePropTypePointLock(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeSize: {
            CCSize v = parsePropTypeSize(pNode, pParent, r);
            if (apply()) onHandlePropTypeSize(pNode, pParent, n, v, r);
            break;
        }
        // Zeroed so the array is defined when the reader returns early on failure; apply() is then
        // false and the handler is skipped.
        case kCCBPropTypeScaleLock: {
            float v[2] = {0, 0};
            parsePropTypeScaleLock(pNode, pParent, r, n, v);
            if (apply()) onHandlePropTypeScaleLock(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeFloat: {
            float v = parsePropTypeFloat(pNode, pParent, r);
            if (apply()) onHandlePropTypeFloat(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeFloatXY: {
            float v[2] = {0, 0};
            parsePropTypeFloatXY(pNode, pParent, r, v);
            if (apply()) onHandlePropTypeFloatXY(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeDegrees: {
            float v = parsePropTypeDegrees(pNode, pParent, r, n);
            if (apply()) onHandlePropTypeDegrees(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeFloatScale: {
            float v = parsePropTypeFloatScale(pNode, pParent, r);
            if (apply()) onHandlePropTypeFloatScale(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeInteger: {
            int v = parsePropTypeInteger(pNode, pParent, r);
            if (apply()) onHandlePropTypeInteger(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeIntegerLabeled: {
            int v = parsePropTypeIntegerLabeled(pNode, pParent, r);
            if (apply()) onHandlePropTypeIntegerLabeled(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeFloatVar: {
            float v[2] = {0, 0};
            parsePropTypeFloatVar(pNode, pParent, r, v);
            if (apply()) onHandlePropTypeFloatVar(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeCheck: {
            bool v = parsePropTypeBool(pNode, pParent, r, n);
            if (apply()) onHandlePropTypeBool(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeSpriteFrame: {
            // Null when the record names no file; the handler is still called with null when the
            // property applies.
            CCSpriteFrame* v = parsePropTypeSpriteFrame(pNode, pParent, r, n);
            if (apply()) onHandlePropTypeSpriteFrame(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeAnimation: {
            CCAnimation* v = parsePropTypeAnimation(pNode, pParent, r);
            if (apply()) onHandlePropTypeAnimation(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeTexture: {
            CCTexture2D* v = parsePropTypeTexture(pNode, pParent, r);
            if (apply()) onHandlePropTypeTexture(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeByte: {
            unsigned char v = parsePropTypeByte(pNode, pParent, r, n);
            if (apply()) onHandlePropTypeByte(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeColor3: {
            ccColor3B v = parsePropTypeColor3(pNode, pParent, r, n);
            if (apply()) onHandlePropTypeColor3(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeColor4FVar: {
            ccColor4F v[2] = {};
            parsePropTypeColor4FVar(pNode, pParent, r, v);
            if (apply()) onHandlePropTypeColor4FVar(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeFlip: {
            bool v[2] = {false, false};
            parsePropTypeFlip(pNode, pParent, r, v);
            if (apply()) onHandlePropTypeFlip(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeBlendmode: {
            ccBlendFunc v = parsePropTypeBlendFunc(pNode, pParent, r);
            if (apply()) onHandlePropTypeBlendFunc(pNode, pParent, n, v, r);
            break;
        }
        case kCCBPropTypeFntFile: {
            // Held in a local string so the c_str() pointer passed to the handler stays valid for
            // the whole call.
            std::string v = parsePropTypeFntFile(pNode, pParent, r);
            if (apply()) onHandlePropTypeFntFile(pNode, pParent, n, v.c_str(), r);
            break;
        }
        case kCCBPropTypeFontTTF: {
            std::string v = parsePropTypeFontTTF(pNode, pParent, r);
            if (apply()) onHandlePropTypeFontTTF(pNode, pParent, n, v.c_str(), r);
            break;
        }
        case kCCBPropTypeString: {
            std::string v = parsePropTypeString(pNode, pParent, r);
            if (apply()) onHandlePropTypeString(pNode, pParent, n, v.c_str(), r);
            break;
        }
        case kCCBPropTypeText: {
            std::string v = parsePropTypeText(pNode, pParent, r);
            if (apply()) onHandlePropTypeText(pNode, pParent, n, v.c_str(), r);
            break;
        }
        case kCCBPropTypeBlock: {
            MenuBlockBinding v;
            // An unresolved block still reaches the handler when the property applies, as a null
            // binding rather than a stale one.
            const bool bound = parsePropTypeBlock(pNode, pParent, r, &v);
            if (apply()) onHandlePropTypeBlock(pNode, pParent, n, bound ? &v : nullptr, r);
            break;
        }
        case kCCBPropTypeBlockCCControl: {
            ControlBlockBinding v;
            const bool bound = parsePropTypeBlockCCControl(pNode, pParent, r, &v);
            if (apply()) onHandlePropTypeBlockCCControl(pNode, pParent, n, bound ? &v : nullptr, r);
            break;
        }
        case kCCBPropTypeCCBFile: {
            // The embedded document is read with this node's parent, not the node itself, as its
            // parent.
            CCNode* v = parsePropTypeCCBFile(pNode, pParent, r);
            if (apply()) onHandlePropTypeCCBFile(pNode, pParent, n, v, r);
            break;
        }
        default:
            // No value was read for an unknown type; parseProperties turns this false into a
            // reader failure.
            return false;
    }
    return true;
}

// ---- parse operations ---------------------------------------------------------------------------

void CCNodeLoader::recordBaseValue(CCBReader* pCCBReader, CCObject* value, CCNode* pNode,
                                   const char* pPropertyName) {
    // The animated set may be null; a base value is stored only for names in it, and not after the
    // reader has failed.
    std::set<std::string>* animated = pCCBReader->getAnimatedProperties();
    if (animated && animated->count(pPropertyName) && !pCCBReader->hasFailed()) {
        pCCBReader->getAnimationManager()->setBaseValue(value, pNode, pPropertyName);
    }
}

// Packs a raw value as [x, y, type]; for example (10, 20, 1) gives three CCBValues 10, 20 and 1.
// The trailing nullptr ends the variadic list.
CCArray* CCNodeLoader::pairBaseValue(float x, float y, int type) {
    return CCArray::createWithObjects(CCBValue::create(x), CCBValue::create(y), CCBValue::create(type),
                                      nullptr);
}

CCPoint CCNodeLoader::parsePropTypePosition(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                            const char* pPropertyName) {
    const float x = pCCBReader->readFloat();
    const float y = pCCBReader->readFloat();
    const int type = pCCBReader->readInt(false);
    // Positions are relative to the parent's container size as the animation manager reports it.
    const CCSize containerSize = pCCBReader->getAnimationManager()->getContainerSize(pParent);
    const CCPoint pt = getAbsolutePosition(CCPoint(x, y), type, containerSize, pPropertyName);
    // On failure the node is left as it was; parseProperty's apply() is false too, so the handler
    // does not run.
    if (pCCBReader->hasFailed()) return pt;
    // The node gets the converted point here, while the base value below keeps the raw x, y and
    // type.
    pNode->setPosition(pt);
    recordBaseValue(pCCBReader, pairBaseValue(x, y, type), pNode, pPropertyName);
    return pt;
}

CCPoint CCNodeLoader::parsePropTypePoint(CCNode*, CCNode*, CCBReader* pCCBReader) {
    const float x = pCCBReader->readFloat();
    const float y = pCCBReader->readFloat();
    return CCPoint(x, y);
}

// Reads the same two floats as a point; only the handler it reaches differs.
CCPoint CCNodeLoader::parsePropTypePointLock(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader) {
    return parsePropTypePoint(pNode, pParent, pCCBReader);
}

CCSize CCNodeLoader::parsePropTypeSize(CCNode*, CCNode* pParent, CCBReader* pCCBReader) {
    float width = pCCBReader->readFloat();
    float height = pCCBReader->readFloat();
    const int type = pCCBReader->readInt(false);
    // Sizes are relative to the parent's container size, the same basis as positions.
    const CCSize containerSize = pCCBReader->getAnimationManager()->getContainerSize(pParent);
    // Percent sizes are whole units: truncated toward zero.
    auto percent = [](float extent, float value) { return std::trunc(extent * value / 100.0f); };
    // Worked with a 480 by 320 container and a raw 50 by 25: type 0 keeps 50x25, type 1 gives
    // 240x80, type 2 gives 430x295, type 3 gives 240x25, type 4 gives 50x80, and type 5 multiplies
    // both by the resolution scale.
    switch (type) {
        case 0:
            break;
        case 1:
            width = percent(containerSize.width, width);
            height = percent(containerSize.height, height);
            break;
        case 2:
            width = containerSize.width - width;
            height = containerSize.height - height;
            break;
        case 3:
            width = percent(containerSize.width, width);
            break;
        case 4:
            height = percent(containerSize.height, height);
            break;
        case 5:
            width *= CCBReader::getResolutionScale();
            height *= CCBReader::getResolutionScale();
            break;
        default:
            // An unknown type keeps the raw values; the log is suppressed when the type came from
            // a failed stream.
            if (!pCCBReader->hasFailed()) CCLog("Unknown CCB type.");
            break;
    }
    return CCSize(width, height);
}

void CCNodeLoader::parsePropTypeScaleLock(CCNode* pNode, CCNode*, CCBReader* pCCBReader,
                                          const char* pPropertyName, float* pOut) {
    float x = pCCBReader->readFloat();
    float y = pCCBReader->readFloat();
    const int type = pCCBReader->readInt(false);
    // On failure pOut is left untouched, so the caller's zeroed array stays as it was.
    if (pCCBReader->hasFailed()) return;
    // setRelativeScale gets the raw values and type; only the copy handed to the handler is
    // multiplied below.
    setRelativeScale(pNode, x, y, type, pPropertyName);
    recordBaseValue(pCCBReader, pairBaseValue(x, y, type), pNode, pPropertyName);
    // With the multiply-resolution type, a raw 2 by 2 and a resolution scale of 2 record a base
    // value of [2, 2, type] but hand the handler 4 by 4.
    if (type == kCCBScaleTypeMultiplyResolution) {
        x *= CCBReader::getResolutionScale();
        y *= CCBReader::getResolutionScale();
    }
    pOut[0] = x;
    pOut[1] = y;
}

float CCNodeLoader::parsePropTypeFloat(CCNode*, CCNode*, CCBReader* pCCBReader) {
    return pCCBReader->readFloat();
}

float CCNodeLoader::parsePropTypeDegrees(CCNode* pNode, CCNode*, CCBReader* pCCBReader,
                                         const char* pPropertyName) {
    const float degrees = pCCBReader->readFloat();
    // Recorded as a single CCBValue when the name is animated; the plain float is returned for the
    // handler.
    recordBaseValue(pCCBReader, CCBValue::create(degrees), pNode, pPropertyName);
    return degrees;
}

float CCNodeLoader::parsePropTypeFloatScale(CCNode*, CCNode*, CCBReader* pCCBReader) {
    float f = pCCBReader->readFloat();
    // The type is always read after the value; for example 1.5 with the multiply-resolution type
    // and a scale of 2 returns 3. No base value is kept for this type.
    const int type = pCCBReader->readInt(false);
    if (type == kCCBScaleTypeMultiplyResolution) f *= CCBReader::getResolutionScale();
    return f;
}

int CCNodeLoader::parsePropTypeInteger(CCNode*, CCNode*, CCBReader* pCCBReader) {
    return pCCBReader->readInt(true);
}

int CCNodeLoader::parsePropTypeIntegerLabeled(CCNode*, CCNode*, CCBReader* pCCBReader) {
    return pCCBReader->readInt(true);
}

// FloatVar and FloatXY read the same two floats; the type only selects the handler.
void CCNodeLoader::parsePropTypeFloatVar(CCNode*, CCNode*, CCBReader* pCCBReader, float* pOut) {
    pOut[0] = pCCBReader->readFloat();
    pOut[1] = pCCBReader->readFloat();
}

void CCNodeLoader::parsePropTypeFloatXY(CCNode*, CCNode*, CCBReader* pCCBReader, float* pOut) {
    pOut[0] = pCCBReader->readFloat();
    pOut[1] = pCCBReader->readFloat();
}

bool CCNodeLoader::parsePropTypeBool(CCNode* pNode, CCNode*, CCBReader* pCCBReader,
                                     const char* pPropertyName) {
    const bool ret = pCCBReader->readBool();
    // Stored as a single CCBValue for animated names, like degrees and bytes.
    recordBaseValue(pCCBReader, CCBValue::create(ret), pNode, pPropertyName);
    return ret;
}

CCSpriteFrame* CCNodeLoader::parsePropTypeSpriteFrame(CCNode* pNode, CCNode*, CCBReader* pCCBReader,
                                                      const char* pPropertyName) {
    // Both names are read before any check, so the record is fully consumed even when the file is
    // empty.
    const std::string spriteSheet = pCCBReader->readCachedString();
    const std::string spriteFile = pCCBReader->readCachedString();
    // An empty file name means no frame: nothing is looked up and no base value is recorded.
    if (spriteFile.empty() || pCCBReader->hasFailed()) return nullptr;
    auto* frame = static_cast<CCSpriteFrame*>(pCCBReader->spriteFrameFor(spriteSheet, spriteFile));
    recordBaseValue(pCCBReader, frame, pNode, pPropertyName);
    return frame;
}

CCAnimation* CCNodeLoader::parsePropTypeAnimation(CCNode*, CCNode*, CCBReader* pCCBReader) {
    // Both strings are read before any check; the root path is prepended only to the file, then
    // dropped again below.
    std::string animationFile = pCCBReader->getCCBRootPath() + pCCBReader->readCachedString();
    std::string animation = pCCBReader->readCachedString();
    // An empty animation name returns null after both strings were consumed.
    if (animation.empty() || pCCBReader->hasFailed()) return nullptr;
    // Folders (the root path included) are dropped: animations are looked up by their file name.
    animation = CCBReader::lastPathComponent(animation.c_str());
    // For example, root path ui/ and file anims/walk.plist become just walk.plist.
    animationFile = CCBReader::lastPathComponent(animationFile.c_str());
    // A path the reader refuses yields a null animation, and the shared cache is not touched.
    if (!pCCBReader->checkDocumentPath(animationFile)) return nullptr;
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    // The file's animations are added to the shared cache, then the one named by the record is
    // fetched from it.
    cache->addAnimationsWithFile(animationFile.c_str());
    return cache->animationByName(animation.c_str());
}

CCTexture2D* CCNodeLoader::parsePropTypeTexture(CCNode*, CCNode*, CCBReader* pCCBReader) {
    // Unlike animations, the texture path keeps the root path and its folders.
    const std::string spriteFile = pCCBReader->getCCBRootPath() + pCCBReader->readCachedString();
    // The reader must accept the path before the shared texture cache loads it; otherwise the
    // handler gets null.
    if (spriteFile.empty() || pCCBReader->hasFailed() || !pCCBReader->checkDocumentPath(spriteFile))
        return nullptr;
    return CCTextureCache::sharedTextureCache()->addImage(spriteFile.c_str());
}

unsigned char CCNodeLoader::parsePropTypeByte(CCNode* pNode, CCNode*, CCBReader* pCCBReader,
                                              const char* pPropertyName) {
    const unsigned char ret = pCCBReader->readByte();
    recordBaseValue(pCCBReader, CCBValue::create(ret), pNode, pPropertyName);
    return ret;
}

ccColor3B CCNodeLoader::parsePropTypeColor3(CCNode* pNode, CCNode*, CCBReader* pCCBReader,
                                            const char* pPropertyName) {
    ccColor3B color;
    // Read in red, green, blue order, one byte each.
    color.r = pCCBReader->readByte();
    color.g = pCCBReader->readByte();
    color.b = pCCBReader->readByte();
    // The base value wraps the colour in a ccColor3BWapper object.
    recordBaseValue(pCCBReader, ccColor3BWapper::create(color), pNode, pPropertyName);
    return color;
}

void CCNodeLoader::parsePropTypeColor4FVar(CCNode*, CCNode*, CCBReader* pCCBReader, ccColor4F* pOut) {
    // Reads two colours of four floats each, eight floats in all, in r, g, b, a order.
    for (int i = 0; i < 2; i++) {
        pOut[i].r = pCCBReader->readFloat();
        pOut[i].g = pCCBReader->readFloat();
        pOut[i].b = pCCBReader->readFloat();
        pOut[i].a = pCCBReader->readFloat();
    }
}

void CCNodeLoader::parsePropTypeFlip(CCNode*, CCNode*, CCBReader* pCCBReader, bool* pOut) {
    pOut[0] = pCCBReader->readBool();
    pOut[1] = pCCBReader->readBool();
}

ccBlendFunc CCNodeLoader::parsePropTypeBlendFunc(CCNode*, CCNode*, CCBReader* pCCBReader) {
    ccBlendFunc blendFunc;
    // Source factor first, then destination, each stored as a GLenum.
    blendFunc.src = static_cast<GLenum>(pCCBReader->readInt(false));
    blendFunc.dst = static_cast<GLenum>(pCCBReader->readInt(false));
    return blendFunc;
}

// The four string types read the same cached string; they differ only in the handler they reach.
std::string CCNodeLoader::parsePropTypeFntFile(CCNode*, CCNode*, CCBReader* pCCBReader) {
    return pCCBReader->readCachedString();
}

std::string CCNodeLoader::parsePropTypeString(CCNode*, CCNode*, CCBReader* pCCBReader) {
    return pCCBReader->readCachedString();
}

std::string CCNodeLoader::parsePropTypeText(CCNode*, CCNode*, CCBReader* pCCBReader) {
    return pCCBReader->readCachedString();
}

std::string CCNodeLoader::parsePropTypeFontTTF(CCNode*, CCNode*, CCBReader* pCCBReader) {
    return pCCBReader->readCachedString();
}

namespace {

// The target of a block: the document root for type 1, the owner for type 2.
CCObject* blockTarget(CCBReader* reader, int targetType) {
    // Any target type other than these two yields null, and the block stays unbound.
    if (targetType == kCCBTargetTypeDocumentRoot) return reader->getAnimationManager()->getRootNode();
    if (targetType == kCCBTargetTypeOwner) return reader->getOwner();
    return nullptr;
}

// Records a block of a script-controlled document for its controller.
void recordJSBlock(CCBReader* reader, CCNode* node, int targetType, const std::string& selectorName,
                   int events) {
    // Every target type other than the document root, unknown ones included, is recorded as an
    // owner callback; the callers have already filtered out none.
    if (targetType == kCCBTargetTypeDocumentRoot) {
        reader->addDocumentCallbackNode(node);
        reader->addDocumentCallbackName(selectorName);
        reader->addDocumentCallbackControlEvents(events);
    } else {
        reader->addOwnerCallbackNode(node);
        reader->addOwnerCallbackName(selectorName);
        reader->addOwnerCallbackControlEvents(events);
    }
}

// Asks the target, then the reader's resolver, through `resolve`.
template <typename Selector, typename Resolve>
Selector resolveSelector(CCBReader* reader, CCObject* target, const std::string& name, Resolve resolve) {
    Selector selector = nullptr;
    // The target is asked first when it implements CCBSelectorResolver; the reader's resolver is
    // consulted only if that gave no selector.
    if (auto* resolver = dynamic_cast<CCBSelectorResolver*>(target)) selector = resolve(resolver);
    if (!selector && reader->getCCBSelectorResolver()) selector = resolve(reader->getCCBSelectorResolver());
    (void)name;
    return selector;
}

}  // namespace

bool CCNodeLoader::parsePropTypeBlock(CCNode* pNode, CCNode*, CCBReader* pCCBReader, MenuBlockBinding* pOut) {
    // Name and target are both read before any check, keeping the stream aligned for the next
    // property.
    const std::string selectorName = pCCBReader->readCachedString();
    const int selectorTarget = pCCBReader->readInt(false);
    // A none target or a failed read leaves pOut untouched and reports no binding.
    if (selectorTarget == kCCBTargetTypeNone || pCCBReader->hasFailed()) return false;
    if (pCCBReader->isJSControlled()) {
        // Script-controlled documents only record the callback for their controller; returning
        // false means the handler receives a null binding.
        recordJSBlock(pCCBReader, pNode, selectorTarget, selectorName, 1);
        return false;
    }
    CCObject* target = blockTarget(pCCBReader, selectorTarget);
    // An empty name, or a target type that has no target, binds nothing.
    if (!target || selectorName.empty()) return false;
    // A resolver that returns null leaves pOut untouched and the result false.
    SEL_MenuHandler selector = resolveSelector<SEL_MenuHandler>(
        pCCBReader, target, selectorName,
        [&](CCBSelectorResolver* r) { return r->resolveMenuItemSelector(target, selectorName.c_str()); });
    if (!selector) return false;
    pOut->mSELMenuHandler = selector;
    pOut->mTarget = target;
    // True only here, with both fields set.
    return true;
}

bool CCNodeLoader::parsePropTypeBlockCCControl(CCNode* pNode, CCNode*, CCBReader* pCCBReader,
                                               ControlBlockBinding* pOut) {
    const std::string selectorName = pCCBReader->readCachedString();
    const int selectorTarget = pCCBReader->readInt(false);
    // The control events are read with the others, before any check, so a rejected block still
    // consumes its third value.
    const int controlEvents = pCCBReader->readInt(false);
    if (selectorTarget == kCCBTargetTypeNone || pCCBReader->hasFailed()) return false;
    if (pCCBReader->isJSControlled()) {
        // The record's own events are passed on here, unlike the menu block.
        recordJSBlock(pCCBReader, pNode, selectorTarget, selectorName, controlEvents);
        return false;
    }
    CCObject* target = blockTarget(pCCBReader, selectorTarget);
    if (!target || selectorName.empty()) return false;
    CCControlHandler selector = resolveSelector<CCControlHandler>(
        pCCBReader, target, selectorName,
        [&](CCBSelectorResolver* r) { return r->resolveControlSelector(target, selectorName.c_str()); });
    if (!selector) return false;
    pOut->mSELCCControlHandler = selector;
    pOut->mTarget = target;
    pOut->mControlEvents = controlEvents;
    return true;
}

CCNode* CCNodeLoader::parsePropTypeCCBFile(CCNode*, CCNode* pParent, CCBReader* pCCBReader) {
    const std::string fileName = pCCBReader->readCachedString();
    // A failed name read returns null without reading the embedded document.
    if (pCCBReader->hasFailed()) return nullptr;
    return pCCBReader->readEmbeddedDocument(fileName, pParent);
}

// ---- base handlers ------------------------------------------------------------------------------

void CCNodeLoader::onHandlePropTypePosition(CCNode* pNode, CCNode*, const char* pPropertyName,
                                            CCPoint pPosition, CCBReader*) {
    // Sets the converted point again; other names fall through to the log.
    if (std::strcmp(pPropertyName, "position") == 0)
        pNode->setPosition(pPosition);
    else
        unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypePoint(CCNode* pNode, CCNode*, const char* pPropertyName, CCPoint pPoint,
                                         CCBReader*) {
    // Only anchorPoint is known here; subclasses handle further point names first.
    if (std::strcmp(pPropertyName, "anchorPoint") == 0)
        pNode->setAnchorPoint(pPoint);
    else
        unexpectedProperty(pPropertyName);
}

// Point locks have no base use: every name is logged.
void CCNodeLoader::onHandlePropTypePointLock(CCNode*, CCNode*, const char* pPropertyName, CCPoint,
                                             CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeSize(CCNode* pNode, CCNode*, const char* pPropertyName, CCSize pSize,
                                        CCBReader*) {
    if (std::strcmp(pPropertyName, "contentSize") == 0)
        pNode->setContentSize(pSize);
    else
        unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeScaleLock(CCNode* pNode, CCNode*, const char* pPropertyName,
                                             float* pScaleLock, CCBReader*) {
    // Receives the array already multiplied for the multiply-resolution type.
    if (std::strcmp(pPropertyName, "scale") == 0) {
        pNode->setScaleX(pScaleLock[0]);
        pNode->setScaleY(pScaleLock[1]);
    } else {
        unexpectedProperty(pPropertyName);
    }
}

void CCNodeLoader::onHandlePropTypeFloat(CCNode*, CCNode*, const char* pPropertyName, float pFloat,
                                         CCBReader*) {
    // Every float name is kept, not applied; a later value of the same name replaces the earlier
    // one in the dictionary.
    m_pCustomProperties->setObject(CCBValue::create(pFloat), pPropertyName);
}

void CCNodeLoader::onHandlePropTypeDegrees(CCNode* pNode, CCNode*, const char* pPropertyName, float pDegrees,
                                           CCBReader*) {
    // rotation, rotationX and rotationY each go to their own setter; other names are logged.
    if (std::strcmp(pPropertyName, "rotation") == 0)
        pNode->setRotation(pDegrees);
    else if (std::strcmp(pPropertyName, "rotationX") == 0)
        pNode->setRotationX(pDegrees);
    else if (std::strcmp(pPropertyName, "rotationY") == 0)
        pNode->setRotationY(pDegrees);
    else
        unexpectedProperty(pPropertyName);
}

// The base class uses no float-scale name; subclasses must handle theirs.
void CCNodeLoader::onHandlePropTypeFloatScale(CCNode*, CCNode*, const char* pPropertyName, float,
                                              CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeInteger(CCNode* pNode, CCNode*, const char* pPropertyName, int pInteger,
                                           CCBReader*) {
    // tag is applied; any other integer name becomes a custom property.
    if (std::strcmp(pPropertyName, "tag") == 0)
        pNode->setTag(pInteger);
    else
        m_pCustomProperties->setObject(CCBValue::create(pInteger), pPropertyName);
}

void CCNodeLoader::onHandlePropTypeIntegerLabeled(CCNode*, CCNode*, const char* pPropertyName, int,
                                                  CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeFloatVar(CCNode*, CCNode*, const char* pPropertyName, float*, CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeFloatXY(CCNode* pNode, CCNode*, const char* pPropertyName, float* pFloatXY,
                                           CCBReader*) {
    // skew sets both axes from the pair; other names are logged.
    if (std::strcmp(pPropertyName, "skew") == 0) {
        pNode->setSkewX(pFloatXY[0]);
        pNode->setSkewY(pFloatXY[1]);
    } else {
        unexpectedProperty(pPropertyName);
    }
}

void CCNodeLoader::onHandlePropTypeBool(CCNode* pNode, CCNode*, const char* pPropertyName, bool pCheck,
                                        CCBReader*) {
    // Two names are applied to the node; any other bool becomes a custom property rather than a
    // logged one.
    if (std::strcmp(pPropertyName, "visible") == 0)
        pNode->setVisible(pCheck);
    else if (std::strcmp(pPropertyName, "ignoreAnchorPointForPosition") == 0)
        pNode->setIgnoreAnchorPointForPosition(pCheck);
    else
        m_pCustomProperties->setObject(CCBValue::create(pCheck), pPropertyName);
}

// The base class applies no sprite-frame name; every name reaching here is logged.
void CCNodeLoader::onHandlePropTypeSpriteFrame(CCNode*, CCNode*, const char* pPropertyName, CCSpriteFrame*,
                                               CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeAnimation(CCNode*, CCNode*, const char* pPropertyName, CCAnimation*,
                                             CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeTexture(CCNode*, CCNode*, const char* pPropertyName, CCTexture2D*,
                                           CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeByte(CCNode*, CCNode*, const char* pPropertyName, unsigned char,
                                        CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeColor3(CCNode*, CCNode*, const char* pPropertyName, ccColor3B,
                                          CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeColor4FVar(CCNode*, CCNode*, const char* pPropertyName, ccColor4F*,
                                              CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeFlip(CCNode*, CCNode*, const char* pPropertyName, bool*, CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeBlendFunc(CCNode*, CCNode*, const char* pPropertyName, ccBlendFunc,
                                             CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeFntFile(CCNode*, CCNode*, const char* pPropertyName, const char*,
                                           CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeString(CCNode*, CCNode*, const char* pPropertyName, const char* pString,
                                          CCBReader*) {
    // Every string name becomes a custom property.
    m_pCustomProperties->setObject(CCBValue::create(pString), pPropertyName);
}

void CCNodeLoader::onHandlePropTypeText(CCNode*, CCNode*, const char* pPropertyName, const char*,
                                        CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeFontTTF(CCNode*, CCNode*, const char* pPropertyName, const char*,
                                           CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeBlock(CCNode*, CCNode*, const char* pPropertyName, MenuBlockBinding*,
                                         CCBReader*) {
    // Reached with a null binding when the selector was not resolved.
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeBlockCCControl(CCNode*, CCNode*, const char* pPropertyName,
                                                  ControlBlockBinding*, CCBReader*) {
    unexpectedProperty(pPropertyName);
}

void CCNodeLoader::onHandlePropTypeCCBFile(CCNode*, CCNode*, const char* pPropertyName, CCNode*, CCBReader*) {
    // Receives the node that parsePropTypeCCBFile read, or null.
    unexpectedProperty(pPropertyName);
}

}  // namespace tarra::extension
