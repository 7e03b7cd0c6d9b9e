// Base of the node loaders: creates a node for one node record, reads the record's properties and
// applies each through the handler of its type. Concrete loaders override createCCNode and the
// handlers of their class's property names, passing every other name to their base.
#pragma once

#include <string>

#include "CCBReader/CCBReader.h"
#include "CCBReader/CCBValue.h"
#include "base/CCDictionary.h"
#include "renderer/CCTexture2D.h"
#include "sprites/CCAnimation.h"
#include "sprites/CCSpriteFrame.h"

namespace tarra::extension {

// Menu selector bound by a Block property; the target is not retained.
struct MenuBlockBinding {
    // Menu handler member pointer; null when no selector was resolved.
    SEL_MenuHandler mSELMenuHandler = nullptr;
    // Object the selector was resolved against: the document root or the owner, per the record's
    // target type.
    CCObject* mTarget = nullptr;
};

// Control action bound by a BlockCCControl property; the target is not retained.
struct ControlBlockBinding {
    // Control handler; null until parsePropTypeBlockCCControl resolves one.
    CCControlHandler mSELCCControlHandler = nullptr;
    CCObject* mTarget = nullptr;
    // The events value read from the record, copied as is.
    int mControlEvents = 0;
};

// Reference counted through CCObject. Copying is deleted because each instance releases its own
// custom-property dictionary in the destructor, so a copy would release the same pointer twice.
class CCNodeLoader : public CCObject {
public:
    CCNodeLoader();
    ~CCNodeLoader() override;
    CCNodeLoader(const CCNodeLoader&) = delete;
    CCNodeLoader& operator=(const CCNodeLoader&) = delete;
    // Autoreleased instance; retain it to keep it past the current pool.
    static CCNodeLoader* loader();

    // The base version only forwards to createCCNode; properties are applied later through
    // parseProperties.
    virtual CCNode* loadCCNode(CCNode* pParent, CCBReader* pCCBReader);
    // Reads the counts, then every property record of the node, stopping at the first reader
    // failure; an unknown property type fails the reader.
    virtual void parseProperties(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    // Returned without retaining. Nothing in this class clears the dictionary, so values from
    // every node this loader parses accumulate, a later value replacing an earlier one of the same
    // name.
    virtual CCDictionary* getCustomProperties() { return m_pCustomProperties; }

protected:
    // Override to create the node of a subclass; the base returns a plain CCNode.
    virtual CCNode* createCCNode(CCNode* pParent, CCBReader* pCCBReader);

    // Besides returning the converted point, sets it on the node and records the raw x, y and type
    // as the base value of an animated name.
    virtual CCPoint parsePropTypePosition(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                          const char* pPropertyName);
    // Two floats, x then y, with no conversion.
    virtual CCPoint parsePropTypePoint(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    virtual CCPoint parsePropTypePointLock(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    // Converts the raw width and height by the record's size type against the parent's container
    // size.
    virtual CCSize parsePropTypeSize(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    // Fills pOut with the scale, multiplied by the resolution scale for the multiply-resolution
    // type; left untouched on failure.
    virtual void parsePropTypeScaleLock(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                        const char* pPropertyName, float* pOut);
    virtual float parsePropTypeFloat(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    // Returns the degrees read and records them as a base value for animated names.
    virtual float parsePropTypeDegrees(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                       const char* pPropertyName);
    // Reads a float and a scale type; the returned float is already multiplied for the
    // multiply-resolution type.
    virtual float parsePropTypeFloatScale(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    virtual int parsePropTypeInteger(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    virtual int parsePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    virtual void parsePropTypeFloatVar(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader, float* pOut);
    virtual bool parsePropTypeBool(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                   const char* pPropertyName);
    // Null when the file name is empty or the reader has failed.
    virtual CCSpriteFrame* parsePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                                    const char* pPropertyName);
    // Null when the animation name is empty, the reader has failed or the path is refused.
    virtual CCAnimation* parsePropTypeAnimation(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    // Loads through the shared texture cache; null when the path is refused.
    virtual CCTexture2D* parsePropTypeTexture(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    virtual unsigned char parsePropTypeByte(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                            const char* pPropertyName);
    virtual ccColor3B parsePropTypeColor3(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                          const char* pPropertyName);
    // Fills both entries of pOut, four floats each.
    virtual void parsePropTypeColor4FVar(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                         ccColor4F* pOut);
    virtual void parsePropTypeFlip(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader, bool* pOut);
    virtual ccBlendFunc parsePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    // The four string readers read identically; each returns its own std::string.
    virtual std::string parsePropTypeFntFile(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    virtual std::string parsePropTypeString(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    virtual std::string parsePropTypeText(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    virtual std::string parsePropTypeFontTTF(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    // True with `pOut` filled when a selector was resolved.
    virtual bool parsePropTypeBlock(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                    MenuBlockBinding* pOut);
    // Same contract as parsePropTypeBlock, with the control events stored too.
    virtual bool parsePropTypeBlockCCControl(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader,
                                             ControlBlockBinding* pOut);
    // Returns what the reader builds for the embedded document, or null after a failed name read.
    virtual CCNode* parsePropTypeCCBFile(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader);
    virtual void parsePropTypeFloatXY(CCNode* pNode, CCNode* pParent, CCBReader* pCCBReader, float* pOut);

    // Base handlers apply the few CCNode names they know; subclasses override a handler for their
    // own names and call the base for the rest, which ends in unexpectedProperty or a custom
    // property.
    virtual void onHandlePropTypePosition(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                          CCPoint pPosition, CCBReader* pCCBReader);
    virtual void onHandlePropTypePoint(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                       CCPoint pPoint, CCBReader* pCCBReader);
    virtual void onHandlePropTypePointLock(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                           CCPoint pPointLock, CCBReader* pCCBReader);
    virtual void onHandlePropTypeSize(CCNode* pNode, CCNode* pParent, const char* pPropertyName, CCSize pSize,
                                      CCBReader* pCCBReader);
    virtual void onHandlePropTypeScaleLock(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                           float* pScaleLock, CCBReader* pCCBReader);
    // Stores every name in the custom-property dictionary.
    virtual void onHandlePropTypeFloat(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                       float pFloat, CCBReader* pCCBReader);
    virtual void onHandlePropTypeDegrees(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                         float pDegrees, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFloatScale(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                            float pFloatScale, CCBReader* pCCBReader);
    // Applies tag; every other name becomes a custom property.
    virtual void onHandlePropTypeInteger(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                         int pInteger, CCBReader* pCCBReader);
    virtual void onHandlePropTypeIntegerLabeled(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                int pIntegerLabeled, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFloatVar(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                          float* pFloatVar, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFloatXY(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                         float* pFoatVar, CCBReader* pCCBReader);
    // Applies visible and ignoreAnchorPointForPosition; other names become custom properties.
    virtual void onHandlePropTypeBool(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool pCheck,
                                      CCBReader* pCCBReader);
    virtual void onHandlePropTypeSpriteFrame(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                             CCSpriteFrame* pCCSpriteFrame, CCBReader* pCCBReader);
    virtual void onHandlePropTypeAnimation(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                           CCAnimation* pCCAnimation, CCBReader* pCCBReader);
    virtual void onHandlePropTypeTexture(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                         CCTexture2D* pCCTexture2D, CCBReader* pCCBReader);
    virtual void onHandlePropTypeByte(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                      unsigned char pByte, CCBReader* pCCBReader);
    virtual void onHandlePropTypeColor3(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                        ccColor3B pCCColor3B, CCBReader* pCCBReader);
    virtual void onHandlePropTypeColor4FVar(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                            ccColor4F* pCCColor4FVar, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFlip(CCNode* pNode, CCNode* pParent, const char* pPropertyName, bool* pFlip,
                                      CCBReader* pCCBReader);
    virtual void onHandlePropTypeBlendFunc(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                           ccBlendFunc pCCBlendFunc, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFntFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                         const char* pFntFile, CCBReader* pCCBReader);
    // Every name becomes a custom property.
    virtual void onHandlePropTypeString(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                        const char* pString, CCBReader* pCCBReader);
    virtual void onHandlePropTypeText(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                      const char* pText, CCBReader* pCCBReader);
    virtual void onHandlePropTypeFontTTF(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                         const char* pFontTTF, CCBReader* pCCBReader);
    // pBlockData is null when no selector was resolved, including for script-controlled documents.
    virtual void onHandlePropTypeBlock(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                       MenuBlockBinding* pBlockData, CCBReader* pCCBReader);
    // pBlockCCControlData follows the same null rule as the menu block.
    virtual void onHandlePropTypeBlockCCControl(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                                ControlBlockBinding* pBlockCCControlData,
                                                CCBReader* pCCBReader);
    // pCCBFileNode may be null.
    virtual void onHandlePropTypeCCBFile(CCNode* pNode, CCNode* pParent, const char* pPropertyName,
                                         CCNode* pCCBFileNode, CCBReader* pCCBReader);

    // Logs a name that no handler in the chain knows.
    static void unexpectedProperty(const char* pPropertyName);

private:
    // Reads one property record's value and, when it applies, calls its handler. False for a type
    // the format does not have.
    bool parseProperty(int type, const std::string& name, bool applies, CCNode* pNode, CCNode* pParent,
                       CCBReader* pCCBReader);
    // Stores value as the animation manager's base value only for animated names, and only while
    // the reader has not failed.
    static void recordBaseValue(CCBReader* pCCBReader, CCObject* value, CCNode* pNode,
                                const char* pPropertyName);
    // Packs x, y and type into a three-element CCArray of CCBValues.
    static CCArray* pairBaseValue(float x, float y, int type);

    // Owned: created in the constructor and released in the destructor.
    CCDictionary* m_pCustomProperties = nullptr;
};

}  // namespace tarra::extension
