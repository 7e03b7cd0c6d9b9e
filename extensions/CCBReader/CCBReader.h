// Reads ".ccbi" scene-editor documents into node trees. One reader reads one document in a single
// forward pass over a checked byte stream: any read past the buffer, cached-string index beyond the
// cache, count larger than the bytes left or over-deep nesting marks the read failed, logs one line
// naming the file and the reason, and the document answers null.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "CCBReader/CCData.h"
#include "CCBReader/CCNodeLoaderListener.h"
#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "scene/CCNode.h"
#include "scene/CCScene.h"

namespace tarra::extension {

class CCBAnimationManager;
class CCBKeyframe;
class CCBSequence;
class CCNodeLoader;
class CCNodeLoaderLibrary;

enum {
    kCCBPropTypePosition = 0,
    kCCBPropTypeSize,
    kCCBPropTypePoint,
    kCCBPropTypePointLock,
    kCCBPropTypeScaleLock,
    kCCBPropTypeDegrees,
    kCCBPropTypeInteger,
    kCCBPropTypeFloat,
    kCCBPropTypeFloatVar,
    kCCBPropTypeCheck,
    kCCBPropTypeSpriteFrame,
    kCCBPropTypeTexture,
    kCCBPropTypeByte,
    kCCBPropTypeColor3,
    kCCBPropTypeColor4FVar,
    kCCBPropTypeFlip,
    kCCBPropTypeBlendmode,
    kCCBPropTypeFntFile,
    kCCBPropTypeText,
    kCCBPropTypeFontTTF,
    kCCBPropTypeIntegerLabeled,
    kCCBPropTypeBlock,
    kCCBPropTypeAnimation,
    kCCBPropTypeCCBFile,
    kCCBPropTypeString,
    kCCBPropTypeBlockCCControl,
    kCCBPropTypeFloatScale,
    kCCBPropTypeFloatXY,
};

enum { kCCBTargetTypeNone = 0, kCCBTargetTypeDocumentRoot = 1, kCCBTargetTypeOwner = 2 };

enum {
    kCCBFloat0 = 0,
    kCCBFloat1,
    kCCBFloatMinus1,
    kCCBFloat05,
    kCCBFloatInteger,
    kCCBFloatFull,
};

constexpr int kCCBVersion = 5;

class CCBReader : public CCObject {
public:
    // Node records nested deeper than this (embedded documents included) fail the document.
    static constexpr int kMaxNodeDepth = 64;

    CCBReader(CCNodeLoaderLibrary* library, CCBMemberVariableAssigner* memberVariableAssigner = nullptr,
              CCBSelectorResolver* selectorResolver = nullptr,
              CCNodeLoaderListener* nodeLoaderListener = nullptr);
    // The reader of a document embedded in the one `parent` is reading.
    explicit CCBReader(CCBReader* parent);
    CCBReader();
    ~CCBReader() override;
    CCBReader(const CCBReader&) = delete;
    CCBReader& operator=(const CCBReader&) = delete;
    bool init();

    CCNode* readNodeGraphFromFile(const char* fileName, CCObject* owner = nullptr);
    CCNode* readNodeGraphFromFile(const char* fileName, CCObject* owner, const CCSize& parentSize);
    CCNode* readNodeGraphFromData(CCData* data, CCObject* owner, const CCSize& parentSize);
    CCScene* createSceneWithNodeGraphFromFile(const char* fileName, CCObject* owner = nullptr);
    CCScene* createSceneWithNodeGraphFromFile(const char* fileName, CCObject* owner,
                                              const CCSize& parentSize);

    CCNode* readDocument(bool cleanUp, CCDictionary* animationManagers);
    CCNode* readNodeGraph(CCNode* parent);
    CCNode* readNodeGraph() { return readNodeGraph(nullptr); }
    void cleanUpNodeGraph(CCNode* node);

    // Reads the embedded document `fileName` (as written in this document) with a nested reader;
    // its root or null. `parent` sizes the embedded document's container.
    CCNode* readEmbeddedDocument(const std::string& fileName, CCNode* parent);

    // Attaches a document to the stream primitives, from its first byte.
    void attachData(CCData* data);

    // Stream primitives. After a failure they answer 0, false or empty and read nothing.
    unsigned char readByte();
    bool readBool();
    int readInt(bool bSigned);
    float readFloat();
    std::string readUTF8();
    std::string readCachedString();
    bool getBit();
    void alignBits();
    // A uint element count; fails the read when it is larger than the bytes left, since every
    // element occupies at least one byte.
    int readCount();

    bool readHeader();
    bool readStringCache();
    bool readSequences();
    bool readCallbackKeyframes(CCBSequence* seq);
    bool readSoundKeyframes(CCBSequence* seq);
    CCBKeyframe* readKeyframe(int type);

    // Marks the read failed (first reason only is logged).
    void fail(const char* reason);
    bool hasFailed() const { return m_bFailed; }
    const std::string& getFileName() const { return m_strFileName; }
    // A name from a document may not leave the resource tree: no absolute path, no "..".
    bool checkDocumentPath(const std::string& name);
    // The sprite frame named by a sheet and a file, read as keyframe and property values share it.
    CCObject* spriteFrameFor(const std::string& sheet, const std::string& file);

    bool isJSControlled() const { return jsControlled; }
    CCBAnimationManager* getAnimationManager() const { return mActionManager; }
    void setAnimationManager(CCBAnimationManager* manager);
    CCDictionary* getAnimationManagers() const { return m_pAnimationManagers; }
    void setAnimationManagers(CCDictionary* managers) { m_pAnimationManagers = managers; }
    CCObject* getOwner() const { return mOwner; }
    CCBMemberVariableAssigner* getCCBMemberVariableAssigner() const { return mCCBMemberVariableAssigner; }
    CCBSelectorResolver* getCCBSelectorResolver() const { return mCCBSelectorResolver; }
    std::set<std::string>* getAnimatedProperties() const { return mAnimatedProps; }
    std::set<std::string>& getLoadedSpriteSheets() { return mLoadedSpriteSheets; }
    const std::string& getCCBRootPath() const { return mCCBRootPath; }
    void setCCBRootPath(const char* rootPath) { mCCBRootPath = rootPath ? rootPath : ""; }

    void addOwnerCallbackName(const std::string& name) { mOwnerCallbackNames.push_back(name); }
    void addOwnerCallbackNode(CCNode* node) { mOwnerCallbackNodes->addObject(node); }
    void addOwnerCallbackControlEvents(int controlEvents);
    void addOwnerOutletName(const std::string& name) { mOwnerOutletNames.push_back(name); }
    void addOwnerOutletNode(CCNode* node);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(CCNode* node);
    void addDocumentCallbackControlEvents(int controlEvents);
    CCArray* getOwnerCallbackNames();
    CCArray* getOwnerCallbackNodes() const { return mOwnerCallbackNodes; }
    CCArray* getOwnerCallbackControlEvents() const { return mOwnerOwnerCallbackControlEvents; }
    CCArray* getOwnerOutletNames();
    CCArray* getOwnerOutletNodes() const { return mOwnerOutletNodes; }
    CCArray* getNodesWithAnimationManagers() const { return mNodesWithAnimationManagers; }
    CCArray* getAnimationManagersForNodes() const { return mAnimationManagersForNodes; }

    static float getResolutionScale();
    static void setResolutionScale(float scale);
    static bool endsWith(const std::string& str, const std::string& ending);
    static std::string lastPathComponent(const char* path);
    static std::string deletePathExtension(const char* path);
    static std::string toLowerCase(const char* text);

private:
    bool has(uint64_t bytes);
    void readAnimatedProperties(CCNode* node);
    void assignMember(CCNode* node, int memberVarAssignmentType, const std::string& memberVarAssignmentName);
    void assignCustomProperties(CCNode* node, CCNodeLoader* loader);
    CCNode* swapInEmbeddedNode(CCNode* node);
    void copyJSOwnerBindings(CCBReader* nested);
    void finishEmbeddedDocuments(const std::set<CCNode*>& liveNodes);
    void releaseEmbeddedDocuments();

    CCData* mData = nullptr;
    unsigned char* mBytes = nullptr;
    uint64_t mSize = 0;
    int mCurrentByte = -1;
    int mCurrentBit = -1;
    std::vector<std::string> mStringCache;
    bool jsControlled = false;
    bool m_bFailed = false;
    std::string m_strFileName = "<data>";
    int m_nDepth = 0;
    // Embedded documents read so far, in reading order, each root and manager retained until the
    // whole tree is read (so no dropped root's address is reused meanwhile). Auto-play sequences
    // start then, and only for roots still in the tree: an embedded root that a handler dropped must
    // not be left with pending actions that keep it alive.
    struct EmbeddedDocument {
        CCBAnimationManager* manager;
        CCNode* root;
    };
    std::vector<EmbeddedDocument> m_embeddedDocuments;
    // Documents being read by this reader and its ancestors: a document may not embed itself.
    std::vector<std::string> m_openFiles;

    std::set<std::string> mLoadedSpriteSheets;
    CCObject* mOwner = nullptr;
    CCBAnimationManager* mActionManager = nullptr;
    CCDictionary* m_pAnimationManagers = nullptr;
    std::set<std::string>* mAnimatedProps = nullptr;
    CCNodeLoaderLibrary* mCCNodeLoaderLibrary = nullptr;
    CCNodeLoaderListener* mCCNodeLoaderListener = nullptr;
    CCBMemberVariableAssigner* mCCBMemberVariableAssigner = nullptr;
    CCBSelectorResolver* mCCBSelectorResolver = nullptr;
    std::vector<std::string> mOwnerOutletNames;
    CCArray* mOwnerOutletNodes = nullptr;
    CCArray* mNodesWithAnimationManagers = nullptr;
    CCArray* mAnimationManagersForNodes = nullptr;
    std::vector<std::string> mOwnerCallbackNames;
    CCArray* mOwnerCallbackNodes = nullptr;
    CCArray* mOwnerOwnerCallbackControlEvents = nullptr;
    std::string mCCBRootPath;
};

}  // namespace tarra::extension
