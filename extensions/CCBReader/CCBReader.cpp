/*
 * Reads a compact binary node-graph document into a tree of nodes. The header, a string cache and
 * the animation sequences come first, then one recursive record per node, built by the loader
 * registered for its class name. Every read goes through a bounds-checked cursor; the first bad
 * read sets a sticky failure flag, so later reads return zeros and callers unwind with null.
 * Embedded documents are read by child readers that share the loader library, assigners,
 * sprite-sheet set, depth and chain of open files. Their managers and roots are held until the
 * outer read ends, then autoplayed if still in the tree, and each surviving document root gets its
 * manager as its user object.
 */
#include "CCBReader/CCBReader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBFile.h"
#include "CCBReader/CCBKeyframe.h"
#include "CCBReader/CCBSequence.h"
#include "CCBReader/CCNodeLoader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "base/CCInteger.h"
#include "base/CCString.h"
#include "director/CCDirector.h"
#include "platform/CCCommon.h"
#include "platform/CCFileUtils.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCSpriteFrameCache.h"

namespace tarra::extension {

namespace {

// Process-wide scale shared by every reader, read and written only through getResolutionScale and
// setResolutionScale.
float s_resolutionScale = 1.0f;

// The whole file as a CCData, or null when it cannot be read.
CCData* readWholeFile(const std::string& path) {
    unsigned long long size = 0;
    unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    // A failed read still yields an empty CCData rather than null, so callers test getSize()
    // instead of a pointer.
    auto* data = new CCData(bytes, bytes ? size : 0);
    delete[] bytes;
    return data;
}

// Gathers the node and all its descendants depth first, so later steps can test whether a node is
// still in the finished tree.
void collectNodes(CCNode* node, std::set<CCNode*>& nodes) {
    nodes.insert(node);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) { collectNodes(static_cast<CCNode*>(child), nodes); }
}

// Returns an autoreleased array of new CCString objects in the same order as names.
CCArray* stringsToArray(const std::vector<std::string>& names) {
    CCArray* array = CCArray::create();
    for (const std::string& name : names) array->addObject(CCString::create(name));
    return array;
}

}  // namespace

// Only the loader library is retained; the assigner, resolver and listener are plain pointers and
// must outlive the reader.
CCBReader::CCBReader(CCNodeLoaderLibrary* library, CCBMemberVariableAssigner* memberVariableAssigner,
                     CCBSelectorResolver* selectorResolver, CCNodeLoaderListener* nodeLoaderListener)
    : mCCNodeLoaderLibrary(library),
      mCCNodeLoaderListener(nodeLoaderListener),
      mCCBMemberVariableAssigner(memberVariableAssigner),
      mCCBSelectorResolver(selectorResolver) {
    CC_SAFE_RETAIN(mCCNodeLoaderLibrary);
    init();
}

// Child reader for an embedded document: it copies the parent's shared configuration, its set of
// loaded sprite sheets, root path, nesting depth and chain of open files, so depth limits and
// cycle checks carry across documents. Streams, caches and the animation manager start fresh in
// init().
CCBReader::CCBReader(CCBReader* parent) {
    if (parent) {
        mLoadedSpriteSheets = parent->mLoadedSpriteSheets;
        mCCNodeLoaderLibrary = parent->mCCNodeLoaderLibrary;
        mCCBMemberVariableAssigner = parent->mCCBMemberVariableAssigner;
        mCCBSelectorResolver = parent->mCCBSelectorResolver;
        mCCNodeLoaderListener = parent->mCCNodeLoaderListener;
        mCCBRootPath = parent->mCCBRootPath;
        m_nDepth = parent->m_nDepth;
        m_openFiles = parent->m_openFiles;
        // Balanced by the release in the destructor, since each reader releases the library it
        // holds.
        CC_SAFE_RETAIN(mCCNodeLoaderLibrary);
    }
    init();
}

// Without a loader library, readNodeGraph finds no loader and fails on the first node.
CCBReader::CCBReader() { init(); }

CCBReader::~CCBReader() {
    CC_SAFE_RELEASE(mOwner);
    CC_SAFE_RELEASE(mData);
    CC_SAFE_RELEASE(mCCNodeLoaderLibrary);
    CC_SAFE_RELEASE(mOwnerOutletNodes);
    mOwnerOutletNames.clear();
    CC_SAFE_RELEASE(mOwnerCallbackNodes);
    mOwnerCallbackNames.clear();
    CC_SAFE_RELEASE(mOwnerOwnerCallbackControlEvents);
    CC_SAFE_RELEASE(mNodesWithAnimationManagers);
    CC_SAFE_RELEASE(mAnimationManagersForNodes);
    delete mAnimatedProps;
    // Drops any manager and root references still held when the read never reached
    // finishEmbeddedDocuments.
    releaseEmbeddedDocuments();
    setAnimationManager(nullptr);
}

// Creates the three binding arrays with one owned reference each and installs a fresh manager
// sized to the window; readNodeGraphFromData later resizes it for the real parent.
bool CCBReader::init() {
    mOwnerOutletNodes = new CCArray();
    mOwnerOutletNodes->init();
    mOwnerCallbackNodes = new CCArray();
    mOwnerCallbackNodes->init();
    mOwnerOwnerCallbackControlEvents = new CCArray();
    mOwnerOwnerCallbackControlEvents->init();
    auto* manager = new CCBAnimationManager();
    // Autoreleased here so that the retain in setAnimationManager is the reader's only lasting
    // reference.
    manager->autorelease();
    setAnimationManager(manager);
    mActionManager->setRootContainerSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

// Retaining before releasing keeps the current manager alive when it is passed again; null just
// clears it.
void CCBReader::setAnimationManager(CCBAnimationManager* manager) {
    CC_SAFE_RETAIN(manager);
    CC_SAFE_RELEASE(mActionManager);
    mActionManager = manager;
}

// ---- stream -------------------------------------------------------------------------------------

void CCBReader::fail(const char* reason) {
    // Only the first failure is logged and the flag never clears, so one bad read makes every
    // later read return zero and every caller return null.
    if (m_bFailed) return;
    m_bFailed = true;
    CCLog("CCBReader: cannot read %s: %s", m_strFileName.c_str(), reason);
}

bool CCBReader::has(uint64_t bytes) {
    if (m_bFailed) return false;
    // The cursor plus the requested size must stay within the document; e.g. with mSize 10 and the
    // cursor at 8, has(2) passes and has(3) fails.
    if (!mBytes || mCurrentByte < 0 || static_cast<uint64_t>(mCurrentByte) + bytes > mSize) {
        fail("truncated document");
        return false;
    }
    return true;
}

unsigned char CCBReader::readByte() {
    if (!has(1)) return 0;
    // Returns 0 once the stream has failed or would run past its end.
    return mBytes[mCurrentByte++];
}

bool CCBReader::readBool() { return readByte() != 0; }

// Bits are taken from the least significant end of each byte; after the eighth bit the cursor
// moves on to the next byte.
bool CCBReader::getBit() {
    if (!has(1)) return false;
    const bool bit = (mBytes[mCurrentByte] & (1 << mCurrentBit)) != 0;
    if (++mCurrentBit >= 8) {
        mCurrentBit = 0;
        mCurrentByte++;
    }
    return bit;
}

// Skips the unread bits of a partly used byte so byte reads start on a boundary; does nothing when
// already aligned.
void CCBReader::alignBits() {
    if (mCurrentBit) {
        mCurrentBit = 0;
        mCurrentByte++;
    }
}

int CCBReader::readInt(bool bSigned) {
    // Codes of more than 32 value bits cannot be a 32-bit value: such input is malformed.
    int numBits = 0;
    // Counts zero bits up to and including the terminating one bit; getBit also returns false on
    // failure, hence the flag check inside the loop.
    while (!getBit()) {
        if (m_bFailed) return 0;
        if (++numBits > 32) {
            fail("integer code too long");
            return 0;
        }
    }
    uint64_t current = 0;
    for (int a = numBits - 1; a >= 0; a--) {
        if (getBit()) current |= uint64_t(1) << a;
    }
    // The leading one bit is implicit in the prefix; e.g. bits 0,0,1 then 0,1 give numBits 2,
    // value bits 01, and current 5.
    current |= uint64_t(1) << numBits;
    // Each integer ends on a byte boundary, so whatever follows starts on a fresh byte.
    alignBits();
    if (m_bFailed) return 0;
    // Signed values map odd codes to positive and even codes to negative: 1 gives 0, 2 gives -1, 3
    // gives 1, 4 gives -2, 5 gives 2.
    if (bSigned) {
        const int64_t s = static_cast<int64_t>(current / 2);
        return static_cast<int>(static_cast<uint32_t>(current % 2 ? s : -s));
    }
    // Unsigned values are the code minus one, so the single bit 1 encodes 0 and code 5 encodes 4.
    return static_cast<int>(static_cast<uint32_t>(current - 1));
}

// One type byte selects a constant, an integer code or four raw bytes; any type value other than
// the named constants is read as raw bytes.
float CCBReader::readFloat() {
    const unsigned char type = readByte();
    switch (type) {
        case kCCBFloat0:
            return 0.0f;
        case kCCBFloat1:
            return 1.0f;
        case kCCBFloatMinus1:
            return -1.0f;
        case kCCBFloat05:
            return 0.5f;
        case kCCBFloatInteger:
            return static_cast<float>(readInt(true));
        default: {
            if (!has(4)) return 0.0f;
            // Stored little-endian, as the host is.
            float value = 0.0f;
            // memcpy rather than a pointer cast, because the cursor need not sit on a 4-byte
            // boundary.
            std::memcpy(&value, mBytes + mCurrentByte, 4);
            mCurrentByte += 4;
            return value;
        }
    }
}

// The length is a big-endian 16-bit prefix, so strings hold at most 65535 bytes; e.g. prefix bytes
// 1 and 2 give 258.
std::string CCBReader::readUTF8() {
    const int b0 = readByte();
    const int b1 = readByte();
    const int numBytes = b0 << 8 | b1;
    if (!has(numBytes)) return std::string();
    const char* start = reinterpret_cast<const char*>(mBytes + mCurrentByte);
    // The text ends at an embedded zero byte, if any.
    std::string str(start, strnlen(start, numBytes));
    // The cursor always moves past the full declared length, even when the text stopped earlier at
    // a zero byte.
    mCurrentByte += numBytes;
    return str;
}

// Strings after the header are indexes into the cache built by readStringCache; an index equal to
// or beyond its size fails, e.g. index 3 with three cached strings.
std::string CCBReader::readCachedString() {
    const int n = readInt(false);
    if (m_bFailed) return std::string();
    if (n < 0 || static_cast<size_t>(n) >= mStringCache.size()) {
        fail("string index beyond the string cache");
        return std::string();
    }
    return mStringCache[n];
}

int CCBReader::readCount() {
    const int count = readInt(false);
    if (m_bFailed) return 0;
    // A count above the bytes still unread is rejected, which bounds every count-driven loop by
    // the document size; e.g. 5 bytes left and a count of 6 fails.
    if (count < 0 || static_cast<uint64_t>(count) > mSize - static_cast<uint64_t>(mCurrentByte)) {
        fail("count larger than the document");
        return 0;
    }
    return count;
}

// Rejects a name that starts with '/' or has any component of exactly "..", e.g. "a/../b", while
// "a..b/c" passes. The loop steps past the last slash once more, so the final component, even an
// empty one after a trailing slash, is checked too.
bool CCBReader::checkDocumentPath(const std::string& name) {
    const bool absolute = !name.empty() && name[0] == '/';
    bool parent = false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) parent = true;
        start = end + 1;
    }
    if (!absolute && !parent) return true;
    CCLog("CCBReader: %s names a file outside the resources: %s", m_strFileName.c_str(), name.c_str());
    return false;
}

// ---- header, string cache, sequences ------------------------------------------------------------

bool CCBReader::readHeader() {
    if (!mBytes || mSize == 0) {
        fail("empty document");
        return false;
    }
    // Documents over INT32_MAX bytes are refused, so any offset within them fits an int count.
    if (mSize > static_cast<uint64_t>(INT32_MAX)) {
        fail("document too large");
        return false;
    }
    if (!has(4)) return false;
    // The four tag bytes are assembled least significant first and compared as one value.
    const uint32_t magic = static_cast<uint32_t>(mBytes[mCurrentByte]) | mBytes[mCurrentByte + 1] << 8 |
                           mBytes[mCurrentByte + 2] << 16 |
                           static_cast<uint32_t>(mBytes[mCurrentByte + 3]) << 24;
    mCurrentByte += 4;
    if (magic != 0x63636269) {
        fail("not a ccbi document");
        return false;
    }
    const int version = readInt(false);
    if (m_bFailed) return false;
    if (version != kCCBVersion) {
        // A version mismatch only logs and returns false; it leaves the failure flag unset.
        CCLog("WARNING! Incompatible ccbi file version (file: %d reader: %d)", version, kCCBVersion);
        return false;
    }
    // Kept on the reader as well as the manager: it later decides whether node records carry a
    // controller name and whether bindings go to lists instead of assigners.
    jsControlled = readBool();
    mActionManager->setJSControlled(jsControlled);
    return !m_bFailed;
}

bool CCBReader::readStringCache() {
    const int numStrings = readCount();
    // Appended in order, so each string's index in the file is its index in mStringCache; a failed
    // read ends the loop early.
    for (int i = 0; i < numStrings && !m_bFailed; i++) mStringCache.push_back(readUTF8());
    return !m_bFailed;
}

// Each sequence record holds a duration, a name, an id, a signed chained id, callback keyframes
// and sound keyframes; after the last sequence, one signed integer gives the autoplay sequence,
// where -1 disables autoplay.
bool CCBReader::readSequences() {
    CCArray* sequences = mActionManager->getSequences();
    const int numSeqs = readCount();
    for (int i = 0; i < numSeqs && !m_bFailed; i++) {
        auto* seq = new CCBSequence();
        seq->autorelease();
        seq->setDuration(readFloat());
        seq->setName(readCachedString().c_str());
        seq->setSequenceId(readInt(false));
        seq->setChainedSequenceId(readInt(true));
        // A sequence whose keyframes fail is not added, and the early return leaves the sequences
        // already added in the manager.
        if (!readCallbackKeyframes(seq) || !readSoundKeyframes(seq)) return false;
        sequences->addObject(seq);
    }
    mActionManager->setAutoPlaySequenceId(readInt(true));
    return !m_bFailed;
}

// Each value is a two-item array of the callback name and its type as decimal text, e.g. name
// "onHit" with type 1 becomes ["onHit", "1"]; no channel is set when the count is zero.
bool CCBReader::readCallbackKeyframes(CCBSequence* seq) {
    const int numKeyframes = readCount();
    if (numKeyframes == 0) return !m_bFailed;
    auto* channel = new CCBSequenceProperty();
    channel->autorelease();
    for (int i = 0; i < numKeyframes && !m_bFailed; i++) {
        const float time = readFloat();
        const std::string callbackName = readCachedString();
        const int callbackType = readInt(false);
        CCArray* value = CCArray::create();
        value->addObject(CCString::create(callbackName));
        value->addObject(CCString::createWithFormat("%d", callbackType));
        auto* keyframe = new CCBKeyframe();
        keyframe->autorelease();
        keyframe->setTime(time);
        keyframe->setValue(value);
        // Script-controlled documents also list each callback on the manager as "type:name", e.g.
        // "1:onHit".
        if (jsControlled) {
            mActionManager->getKeyframeCallbacks()->addObject(
                CCString::createWithFormat("%d:%s", callbackType, callbackName.c_str()));
        }
        channel->getKeyframes()->addObject(keyframe);
    }
    seq->setCallbackChannel(channel);
    return !m_bFailed;
}

// Each value is a four-item array of the file name and the pitch, pan and gain as "%f" text, e.g.
// pitch 1 becomes "1.000000"; no channel is set when the count is zero.
bool CCBReader::readSoundKeyframes(CCBSequence* seq) {
    const int numKeyframes = readCount();
    if (numKeyframes == 0) return !m_bFailed;
    auto* channel = new CCBSequenceProperty();
    channel->autorelease();
    for (int i = 0; i < numKeyframes && !m_bFailed; i++) {
        const float time = readFloat();
        const std::string soundFile = readCachedString();
        const float pitch = readFloat();
        const float pan = readFloat();
        const float gain = readFloat();
        CCArray* value = CCArray::create();
        value->addObject(CCString::create(soundFile));
        value->addObject(CCString::createWithFormat("%f", pitch));
        value->addObject(CCString::createWithFormat("%f", pan));
        value->addObject(CCString::createWithFormat("%f", gain));
        auto* keyframe = new CCBKeyframe();
        keyframe->autorelease();
        keyframe->setTime(time);
        keyframe->setValue(value);
        channel->getKeyframes()->addObject(keyframe);
    }
    seq->setSoundChannel(channel);
    return !m_bFailed;
}

// Without a sheet, the file is a whole image loaded through the texture cache and framed at its
// full size; with a sheet, the sheet's frames go into the shared frame cache and the frame is
// looked up by file name. Both paths are joined to the root path and refused if they leave the
// resources, and any failure yields null.
CCObject* CCBReader::spriteFrameFor(const std::string& sheet, const std::string& file) {
    if (file.empty()) return nullptr;
    if (sheet.empty()) {
        const std::string path = mCCBRootPath + file;
        if (!checkDocumentPath(path)) return nullptr;
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(path.c_str());
        if (!texture) return nullptr;
        const CCSize size = texture->getContentSize();
        return CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height));
    }
    const std::string sheetPath = mCCBRootPath + sheet;
    if (!checkDocumentPath(sheetPath)) return nullptr;
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // insert().second is true only for a sheet this reader has not seen, and child readers start
    // with the parent's set, so a sheet already loaded up the chain is not parsed again.
    if (mLoadedSpriteSheets.insert(sheetPath).second) cache->addSpriteFramesWithFile(sheetPath.c_str());
    return cache->spriteFrameByName(file.c_str());
}

// A keyframe record holds a time, an easing type, an easing option only for types 2 to 7, then a
// value laid out by the property type; unknown property types read no value bytes and store null.
CCBKeyframe* CCBReader::readKeyframe(int type) {
    auto* keyframe = new CCBKeyframe();
    keyframe->autorelease();
    keyframe->setTime(readFloat());
    const int easingType = readInt(false);
    float easingOpt = 0.0f;
    // E.g. easing type 1 reads no option and keeps 0.0, while type 3 reads one float.
    if (easingType >= 2 && easingType <= 7) easingOpt = readFloat();
    keyframe->setEasingType(easingType);
    keyframe->setEasingOpt(easingOpt);

    CCObject* value = nullptr;
    switch (type) {
        case kCCBPropTypeCheck:
            value = CCBValue::create(readBool());
            break;
        case kCCBPropTypeByte:
            value = CCBValue::create(readByte());
            break;
        case kCCBPropTypeColor3: {
            ccColor3B c;
            c.r = readByte();
            c.g = readByte();
            c.b = readByte();
            value = ccColor3BWapper::create(c);
            break;
        }
        case kCCBPropTypeDegrees:
            value = CCBValue::create(readFloat());
            break;
        case kCCBPropTypeScaleLock:
        // These types share one layout, stored as a two-item array of CCBValue floats.
        case kCCBPropTypePosition:
        case kCCBPropTypeFloatXY: {
            const float a = readFloat();
            const float b = readFloat();
            value = CCArray::createWithObjects(CCBValue::create(a), CCBValue::create(b), nullptr);
            break;
        }
        case kCCBPropTypeSpriteFrame: {
            const std::string sheet = readCachedString();
            const std::string file = readCachedString();
            // A failed string read leaves the value null instead of looking up a frame.
            if (!m_bFailed) value = spriteFrameFor(sheet, file);
            break;
        }
        default:
            break;
    }
    keyframe->setValue(value);
    return keyframe;
}

// ---- entry points -------------------------------------------------------------------------------

void CCBReader::attachData(CCData* data) {
    CC_SAFE_RETAIN(data);
    CC_SAFE_RELEASE(mData);
    mData = data;
    mBytes = data ? data->getBytes() : nullptr;
    mSize = data ? data->getSize() : 0;
    mCurrentByte = 0;
    mCurrentBit = 0;
}

CCNode* CCBReader::readNodeGraphFromFile(const char* fileName, CCObject* owner) {
    // Without a parent size, the root container takes the window size.
    return readNodeGraphFromFile(fileName, owner, CCDirector::sharedDirector()->getWinSize());
}

CCNode* CCBReader::readNodeGraphFromFile(const char* fileName, CCObject* owner, const CCSize& parentSize) {
    if (!fileName || !*fileName) return nullptr;
    std::string name = fileName;
    // Appends ".ccbi" when it is missing, so "menu" and "menu.ccbi" name the same file.
    if (!endsWith(name, ".ccbi")) name += ".ccbi";
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    m_strFileName = name;
    // Pushed before reading, so an embedded document naming this same file is refused as already
    // open.
    m_openFiles.push_back(path);
    CCData* data = readWholeFile(path);
    if (data->getSize() == 0) CCLog("CCBReader: cannot read %s: no such file or empty", name.c_str());
    CCNode* node = readNodeGraphFromData(data, owner, parentSize);
    // attachData retained the data, so the local reference can go.
    data->release();
    return node;
}

// Reads the document, autoplays embedded documents and then the root document, and finally hands
// each surviving document root its manager; the owner is retained for the reader's lifetime and
// passed to the manager.
CCNode* CCBReader::readNodeGraphFromData(CCData* data, CCObject* owner, const CCSize& parentSize) {
    attachData(data);
    CC_SAFE_RETAIN(owner);
    CC_SAFE_RELEASE(mOwner);
    mOwner = owner;
    mActionManager->setRootContainerSize(parentSize);
    mActionManager->setOwner(mOwner);

    // Maps each document root, keyed by its address, to its manager; embedded readers add to the
    // same dictionary through m_pAnimationManagers.
    CCDictionary* animationManagers = CCDictionary::create();
    CCNode* root = readDocument(true, animationManagers);
    std::set<CCNode*> liveNodes;
    // Collected before any autoplay, so embedded documents can be checked against the final tree.
    if (root) collectNodes(root, liveNodes);
    finishEmbeddedDocuments(liveNodes);
    // Autoplay is skipped for script-controlled documents, for a failed read, and when the
    // sequence id is -1.
    if (root && mActionManager->getAutoPlaySequenceId() != -1 && !jsControlled) {
        mActionManager->runAnimationsForSequenceIdTweenDuration(mActionManager->getAutoPlaySequenceId(), 0);
    }
    if (jsControlled) {
        // Recreated on every script-controlled read, so the two lists hold only this read's roots
        // and managers, paired by index.
        CC_SAFE_RELEASE(mNodesWithAnimationManagers);
        CC_SAFE_RELEASE(mAnimationManagersForNodes);
        mNodesWithAnimationManagers = new CCArray();
        mNodesWithAnimationManagers->init();
        mAnimationManagersForNodes = new CCArray();
        mAnimationManagersForNodes->init();
    }
    if (root) {
        // Only document roots still in the finished tree take their manager: an embedded root that
        // a handler discarded, or one of a failed embedded document, is gone.
        CCDictElement* element = nullptr;
        CCDICT_FOREACH(animationManagers, element) {
            auto* node = reinterpret_cast<CCNode*>(element->getIntKey());
            auto* manager = static_cast<CCBAnimationManager*>(element->getObject());
            // An entry is also skipped when its manager has since been pointed at a different root
            // node.
            if (!liveNodes.count(node) || manager->getRootNode() != node) continue;
            node->setUserObject(manager);
            if (jsControlled) {
                mNodesWithAnimationManagers->addObject(node);
                mAnimationManagersForNodes->addObject(manager);
            }
        }
    }
    return root;
}

CCScene* CCBReader::createSceneWithNodeGraphFromFile(const char* fileName, CCObject* owner) {
    return createSceneWithNodeGraphFromFile(fileName, owner, CCDirector::sharedDirector()->getWinSize());
}

CCScene* CCBReader::createSceneWithNodeGraphFromFile(const char* fileName, CCObject* owner,
                                                     const CCSize& parentSize) {
    // Returns null without creating a scene when the read fails; otherwise an autoreleased scene
    // with the root added as a child.
    CCNode* node = readNodeGraphFromFile(fileName, owner, parentSize);
    if (!node) return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(node);
    return scene;
}

// Used for both outer and embedded reads; cleanUp is true only for the outer one. It stops at the
// first failing part in the order header, strings, sequences, and a failure inside the node graph
// returns null even though nodes were built.
CCNode* CCBReader::readDocument(bool cleanUp, CCDictionary* animationManagers) {
    if (!readHeader() || !readStringCache() || !readSequences()) return nullptr;
    setAnimationManagers(animationManagers);
    CCNode* root = readNodeGraph(nullptr);
    if (m_bFailed) return nullptr;
    if (root && animationManagers)
        animationManagers->setObject(mActionManager, reinterpret_cast<intptr_t>(root));
    // Clears user objects across the whole tree before readNodeGraphFromData sets the managers, so
    // afterwards the managers are the only user objects left.
    if (root && cleanUp) cleanUpNodeGraph(root);
    return root;
}

void CCBReader::cleanUpNodeGraph(CCNode* node) {
    node->setUserObject(nullptr);
    CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) { cleanUpNodeGraph(static_cast<CCNode*>(child)); }
}

// ---- node graph ---------------------------------------------------------------------------------

void CCBReader::readAnimatedProperties(CCNode* node) {
    // A count of sequences, each an id and a count of properties, each a name, a type and a
    // counted list of keyframes. The names are kept in mAnimatedProps, which stays set while
    // parseProperties runs and is deleted after it; nothing reaches the manager on failure or when
    // the node has no sequences.
    CCDictionary* seqs = CCDictionary::create();
    mAnimatedProps = new std::set<std::string>();
    const int numSequences = readCount();
    for (int i = 0; i < numSequences && !m_bFailed; i++) {
        const int seqId = readInt(false);
        CCDictionary* seqNodeProps = CCDictionary::create();
        const int numProps = readCount();
        for (int j = 0; j < numProps && !m_bFailed; j++) {
            auto* seqProp = new CCBSequenceProperty();
            seqProp->autorelease();
            seqProp->setName(readCachedString().c_str());
            seqProp->setType(readInt(false));
            mAnimatedProps->insert(seqProp->getName());
            const int numKeyframes = readCount();
            for (int k = 0; k < numKeyframes && !m_bFailed; k++) {
                seqProp->getKeyframes()->addObject(readKeyframe(seqProp->getType()));
            }
            // A repeated property name replaces the earlier entry for that sequence.
            seqNodeProps->setObject(seqProp, seqProp->getName());
        }
        seqs->setObject(seqNodeProps, seqId);
    }
    if (!m_bFailed && seqs->count() > 0) mActionManager->addNode(node, seqs);
}

// A placeholder that holds an embedded root is replaced by that root: position, rotation, scale
// and tag are copied, the root is made visible, and the placeholder's animations move to it. Any
// other node, or a placeholder with nothing embedded, comes back unchanged.
CCNode* CCBReader::swapInEmbeddedNode(CCNode* node) {
    auto* ccbFileNode = dynamic_cast<CCBFile*>(node);
    if (!ccbFileNode || !ccbFileNode->getCCBFileNode()) return node;
    CCNode* embeddedNode = ccbFileNode->getCCBFileNode();
    embeddedNode->setPosition(ccbFileNode->getPosition());
    embeddedNode->setRotation(ccbFileNode->getRotation());
    embeddedNode->setScaleX(ccbFileNode->getScaleX());
    embeddedNode->setScaleY(ccbFileNode->getScaleY());
    embeddedNode->setTag(ccbFileNode->getTag());
    embeddedNode->setVisible(true);
    mActionManager->moveAnimationsFromNode(ccbFileNode, embeddedNode);
    // A placeholder at the top of the document is dropped: the document's timelines, completion
    // and callbacks must run on the node that replaces it.
    if (mActionManager->getRootNode() == ccbFileNode) mActionManager->setRootNode(embeddedNode);
    // The placeholder holds the embedded node's only lasting reference until it is swapped in.
    embeddedNode->retain();
    // The retain and autorelease keep the node alive through setCCBFileNode(nullptr), which
    // releases the placeholder's reference, and leave it autoreleased for the caller to add to a
    // parent.
    embeddedNode->autorelease();
    ccbFileNode->setCCBFileNode(nullptr);
    return embeddedNode;
}

// Script-controlled documents assign nothing: document-root outlets go to the manager and owner
// outlets to the reader's parallel name and node lists. Otherwise the target is the document root
// or the owner; a target that implements the assigner is asked first and the reader's assigner
// only when it declines. Any other type or a null target assigns nothing.
void CCBReader::assignMember(CCNode* node, int memberVarAssignmentType,
                             const std::string& memberVarAssignmentName) {
    if (jsControlled) {
        if (memberVarAssignmentType == kCCBTargetTypeDocumentRoot) {
            mActionManager->addDocumentOutletName(memberVarAssignmentName);
            mActionManager->addDocumentOutletNode(node);
        } else {
            mOwnerOutletNames.push_back(memberVarAssignmentName);
            mOwnerOutletNodes->addObject(node);
        }
        return;
    }
    CCObject* target = nullptr;
    if (memberVarAssignmentType == kCCBTargetTypeDocumentRoot)
        target = mActionManager->getRootNode();
    else if (memberVarAssignmentType == kCCBTargetTypeOwner)
        target = mOwner;
    if (!target) return;
    bool assigned = false;
    if (auto* assigner = dynamic_cast<CCBMemberVariableAssigner*>(target)) {
        assigned = assigner->assignMember(target, memberVarAssignmentName.c_str(), node);
    }
    if (!assigned && mCCBMemberVariableAssigner) {
        mCCBMemberVariableAssigner->assignMember(target, memberVarAssignmentName.c_str(), node);
    }
}

void CCBReader::assignCustomProperties(CCNode* node, CCNodeLoader* loader) {
    CCDictionary* customProperties = loader->getCustomProperties();
    // Skipped for script-controlled documents, for nodes without custom properties, and for nodes
    // that do not implement the assigner.
    if (!customProperties || customProperties->count() == 0 || jsControlled) return;
    auto* assigner = dynamic_cast<CCBMemberVariableAssigner*>(node);
    if (!assigner) return;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(customProperties, element) {
        auto* value = static_cast<CCBValue*>(element->getObject());
        const bool assigned = assigner->assignCustomProperty(node, element->getStrKey(), value);
        // The reader's assigner only sees properties the node declines by returning false.
        if (!assigned && mCCBMemberVariableAssigner) {
            mCCBMemberVariableAssigner->assignCustomProperty(node, element->getStrKey(), value);
        }
    }
}

// A node record holds a class name, a controller name in script-controlled documents, an
// assignment type, an assignment name unless the type is none, the animated properties, the
// loader's own properties, then a counted list of child records read recursively.
CCNode* CCBReader::readNodeGraph(CCNode* parent) {
    if (m_bFailed) return nullptr;
    // Depth counts nesting across embedded documents as well, since child readers start at the
    // parent's depth; a record beyond kMaxNodeDepth fails.
    if (++m_nDepth > kMaxNodeDepth) {
        fail("nodes nested too deeply");
        // Undone by hand here because the guard that undoes it on every later return is not yet
        // built.
        --m_nDepth;
        return nullptr;
    }
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } depthGuard{m_nDepth};

    const std::string className = readCachedString();
    std::string jsControlledName;
    if (jsControlled) jsControlledName = readCachedString();
    const int memberVarAssignmentType = readInt(false);
    std::string memberVarAssignmentName;
    if (memberVarAssignmentType != kCCBTargetTypeNone) memberVarAssignmentName = readCachedString();
    if (m_bFailed) return nullptr;

    CCNodeLoader* loader =
        mCCNodeLoaderLibrary ? mCCNodeLoaderLibrary->getCCNodeLoader(className.c_str()) : nullptr;
    if (!loader) {
        CCLog("no corresponding node loader for %s", className.c_str());
        // The rest of the record has no known length: the document cannot be read on.
        fail("node class without a loader");
        return nullptr;
    }

    CCNode* node = loader->loadCCNode(parent, this);
    // The first node this reader builds becomes the document root.
    if (!mActionManager->getRootNode()) mActionManager->setRootNode(node);
    if (jsControlled && node == mActionManager->getRootNode()) {
        mActionManager->setDocumentControllerName(jsControlledName);
    }

    readAnimatedProperties(node);
    // Properties are skipped when the animated properties failed; the set is freed either way.
    if (!m_bFailed) loader->parseProperties(node, parent, this);
    delete mAnimatedProps;
    mAnimatedProps = nullptr;
    if (m_bFailed) return nullptr;

    // Noted before the swap, because no load listener is called for a placeholder.
    const bool isCCBFileNode = dynamic_cast<CCBFile*>(node) != nullptr;
    node = swapInEmbeddedNode(node);

    if (memberVarAssignmentType != kCCBTargetTypeNone)
        assignMember(node, memberVarAssignmentType, memberVarAssignmentName);
    assignCustomProperties(node, loader);

    const int numChildren = readCount();
    for (int i = 0; i < numChildren && !m_bFailed; i++) {
        CCNode* child = readNodeGraph(node);
        // A null child is not added.
        if (child) node->addChild(child);
    }
    if (m_bFailed) return nullptr;

    // Listeners run only after all children are attached; a node that implements the listener is
    // asked instead of the reader's listener.
    if (!isCCBFileNode) {
        if (auto* listener = dynamic_cast<CCNodeLoaderListener*>(node)) {
            listener->nodeLoaded(node, loader);
        } else if (mCCNodeLoaderListener) {
            mCCNodeLoaderListener->nodeLoaded(node, loader);
        }
    }
    return node;
}

// ---- embedded documents -------------------------------------------------------------------------

void CCBReader::copyJSOwnerBindings(CCBReader* nested) {
    // Appends the nested reader's owner callback and owner outlet pairs to this reader's lists,
    // pairing names and nodes by index up to the shorter list; e.g. three names and two nodes copy
    // two pairs.
    if (!nested->mOwnerCallbackNames.empty() && nested->mOwnerCallbackNodes->count() > 0) {
        const size_t n =
            std::min<size_t>(nested->mOwnerCallbackNames.size(), nested->mOwnerCallbackNodes->count());
        for (size_t i = 0; i < n; i++) {
            addOwnerCallbackName(nested->mOwnerCallbackNames[i]);
            addOwnerCallbackNode(static_cast<CCNode*>(nested->mOwnerCallbackNodes->objectAtIndex(i)));
        }
    }
    if (!nested->mOwnerOutletNames.empty() && nested->mOwnerOutletNodes->count() > 0) {
        const size_t n =
            std::min<size_t>(nested->mOwnerOutletNames.size(), nested->mOwnerOutletNodes->count());
        for (size_t i = 0; i < n; i++) {
            addOwnerOutletName(nested->mOwnerOutletNames[i]);
            addOwnerOutletNode(static_cast<CCNode*>(nested->mOwnerOutletNodes->objectAtIndex(i)));
        }
    }
}

CCNode* CCBReader::readEmbeddedDocument(const std::string& fileName, CCNode* parent) {
    // Resolved against the root path with the extension replaced, e.g. "ui/button.ccb" becomes
    // "ui/button.ccbi".
    const std::string name = deletePathExtension((mCCBRootPath + fileName).c_str()) + ".ccbi";
    if (!checkDocumentPath(name)) return nullptr;
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
    // A file already in the open-file chain is refused, so a document cannot embed itself directly
    // or through others.
    if (std::find(m_openFiles.begin(), m_openFiles.end(), path) != m_openFiles.end()) {
        CCLog("CCBReader: %s embeds %s, which is already being read", m_strFileName.c_str(), name.c_str());
        return nullptr;
    }

    // The child reader shares the chain, depth and loaders but has its own manager, sized to the
    // parent's content size or to the window when there is no parent.
    auto* reader = new CCBReader(this);
    reader->autorelease();
    reader->m_strFileName = name;
    reader->m_openFiles.push_back(path);
    reader->getAnimationManager()->setRootContainerSize(parent ? parent->getContentSize()
                                                               : CCDirector::sharedDirector()->getWinSize());
    CCData* data = readWholeFile(path);
    if (data->getSize() == 0) CCLog("CCBReader: cannot read %s: no such file or empty", name.c_str());
    reader->attachData(data);
    data->release();
    // Retained once more for the child, which releases it in its destructor.
    CC_SAFE_RETAIN(mOwner);
    reader->mOwner = mOwner;
    reader->getAnimationManager()->setOwner(mOwner);

    // Embedded roots register in the outer read's dictionary and are not cleaned up here; the
    // outer read cleans the whole tree.
    CCNode* root = reader->readDocument(false, m_pAnimationManagers);
    if (root) {
        // On success the child's own embedded documents are moved up first and this one is added
        // after them, so autoplay later runs the innermost documents first.
        m_embeddedDocuments.insert(m_embeddedDocuments.end(), reader->m_embeddedDocuments.begin(),
                                   reader->m_embeddedDocuments.end());
        reader->m_embeddedDocuments.clear();
        // The child reader is autoreleased and releases its manager when destroyed; these retains
        // keep the manager and root until releaseEmbeddedDocuments.
        reader->getAnimationManager()->retain();
        root->retain();
        m_embeddedDocuments.push_back({reader->getAnimationManager(), root});
    }
    // Owner bindings are copied up only when both documents are script-controlled and there is no
    // owner.
    if (reader->isJSControlled() && jsControlled && !reader->mOwner) copyJSOwnerBindings(reader);
    return root;
}

void CCBReader::finishEmbeddedDocuments(const std::set<CCNode*>& liveNodes) {
    // Autoplays, in the order collected, each embedded document whose root is still in the
    // finished tree, then drops every held reference.
    for (const EmbeddedDocument& document : m_embeddedDocuments) {
        const int autoPlay = document.manager->getAutoPlaySequenceId();
        if (autoPlay != -1 && liveNodes.count(document.root)) {
            document.manager->runAnimationsForSequenceIdTweenDuration(autoPlay, 0);
        }
    }
    releaseEmbeddedDocuments();
}

void CCBReader::releaseEmbeddedDocuments() {
    // Each entry holds one retain on its manager and one on its root, taken in
    // readEmbeddedDocument.
    for (const EmbeddedDocument& document : m_embeddedDocuments) {
        document.manager->release();
        document.root->release();
    }
    m_embeddedDocuments.clear();
}

// ---- bindings -----------------------------------------------------------------------------------

void CCBReader::addOwnerCallbackControlEvents(int controlEvents) {
    // Stored as CCInteger objects in the order added.
    mOwnerOwnerCallbackControlEvents->addObject(CCInteger::create(controlEvents));
}

void CCBReader::addOwnerOutletNode(CCNode* node) {
    // A null node is skipped without touching the name list.
    if (node) mOwnerOutletNodes->addObject(node);
}

void CCBReader::addDocumentCallbackName(const std::string& name) {
    mActionManager->addDocumentCallbackName(name);
}

void CCBReader::addDocumentCallbackNode(CCNode* node) { mActionManager->addDocumentCallbackNode(node); }

void CCBReader::addDocumentCallbackControlEvents(int controlEvents) {
    mActionManager->addDocumentCallbackControlEvents(controlEvents);
}

// Each call builds a new autoreleased array from the stored names.
CCArray* CCBReader::getOwnerCallbackNames() { return stringsToArray(mOwnerCallbackNames); }

CCArray* CCBReader::getOwnerOutletNames() { return stringsToArray(mOwnerOutletNames); }

// ---- utilities ----------------------------------------------------------------------------------

float CCBReader::getResolutionScale() { return s_resolutionScale; }

void CCBReader::setResolutionScale(float scale) { s_resolutionScale = scale; }

// False when the ending is longer than the string; an empty ending always matches.
bool CCBReader::endsWith(const std::string& str, const std::string& ending) {
    return str.length() >= ending.length() &&
           str.compare(str.length() - ending.length(), ending.length(), ending) == 0;
}

std::string CCBReader::lastPathComponent(const char* path) {
    // Null counts as empty; a path without a slash comes back whole, and a trailing slash gives an
    // empty string.
    const std::string s = path ? path : "";
    const size_t slash = s.find_last_of('/');
    return slash == std::string::npos ? s : s.substr(slash + 1);
}

std::string CCBReader::deletePathExtension(const char* path) {
    const std::string s = path ? path : "";
    // The last dot is searched in the whole path, not only the last component; e.g.
    // "ui/button.ccb" gives "ui/button".
    const size_t dot = s.find_last_of('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

std::string CCBReader::toLowerCase(const char* text) {
    std::string s = text ? text : "";
    // Each byte goes through unsigned char before tolower, which keeps bytes above 127 defined;
    // the current C locale decides the mapping.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace tarra::extension
