// Reader of TMX tile maps: the SAX delegate that turns a map file (or map text), together with
// the tileset files it names, into tile-set, layer and object-group records.
//
// A file the reader cannot trust is refused as a whole, with one log line naming it and the
// reason: XML that is not well formed, a map or layer size that is not a usable number, layer
// data that does not decode to exactly width x height GIDs, elements without the element they
// belong to, and file names that leave the resource folders.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "platform/CCSAXParser.h"
#include "tilemap/ccTMXTypes.h"

namespace tarra {

class CCArray;
class CCDictionary;
class CCTMXLayerInfo;
class CCTMXObjectGroup;
class CCTMXTilesetInfo;

class CCTMXMapInfo : public CCObject, public CCSAXDelegator {
public:
    // Null (logged) when the file cannot be read or is malformed.
    static CCTMXMapInfo* createWithTMXFile(const char* tmxFile);
    // resourcePath: the folder relative file names of the text are resolved against.
    static CCTMXMapInfo* createWithXML(const char* tmxString, const char* resourcePath);

    CCTMXMapInfo() = default;
    ~CCTMXMapInfo() override;

    bool initWithTMXFile(const char* tmxFile);
    bool initWithXML(const char* tmxString, const char* resourcePath);
    // Parses a map file, or a tileset file while a map is read, into this record.
    bool parseXMLFile(const char* xmlFilename);
    bool parseXMLString(const char* xmlString);

    virtual int getOrientation() { return m_nOrientation; }
    virtual void setOrientation(int orientation) { m_nOrientation = orientation; }
    virtual const CCSize& getMapSize() { return m_tMapSize; }
    virtual void setMapSize(const CCSize& size) { m_tMapSize = size; }
    virtual const CCSize& getTileSize() { return m_tTileSize; }
    virtual void setTileSize(const CCSize& size) { m_tTileSize = size; }
    virtual CCArray* getLayers() { return m_pLayers; }
    virtual void setLayers(CCArray* layers);
    virtual CCArray* getTilesets() { return m_pTilesets; }
    virtual void setTilesets(CCArray* tilesets);
    virtual CCArray* getObjectGroups() { return m_pObjectGroups; }
    virtual void setObjectGroups(CCArray* groups);
    virtual int getParentElement() { return m_nParentElement; }
    virtual void setParentElement(int element) { m_nParentElement = element; }
    virtual unsigned int getParentGID() { return m_uParentGID; }
    virtual void setParentGID(unsigned int gid) { m_uParentGID = gid; }
    virtual int getLayerAttribs() { return m_nLayerAttribs; }
    virtual void setLayerAttribs(int attribs) { m_nLayerAttribs = attribs; }
    virtual bool getStoringCharacters() { return m_bStoringCharacters; }
    virtual void setStoringCharacters(bool storing) { m_bStoringCharacters = storing; }
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

    // CCSAXDelegator.
    void startElement(void* ctx, const char* name, const char** atts) override;
    void endElement(void* ctx, const char* name) override;
    void textHandler(void* ctx, const char* ch, int len) override;

    const char* getCurrentString() const { return m_sCurrentString.c_str(); }
    void setCurrentString(const char* currentString) {
        m_sCurrentString = currentString ? currentString : "";
    }
    const char* getTMXFileName() const { return m_sTMXFileName.c_str(); }
    void setTMXFileName(const char* fileName) { m_sTMXFileName = fileName ? fileName : ""; }
    // Keyed by GID; each value a CCDictionary of CCString.
    CCDictionary* getTileProperties() { return m_pTileProperties; }
    void setTileProperties(CCDictionary* tileProperties);
    // What log lines call the map: its path, or the resource folder of a text.
    const char* sourceName() const;

private:
    void internalInit(const char* tmxFileName, const char* resourcePath);
    // Logs the first reason a file is refused; the rest of the parse is ignored.
    void fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Logs why a layer's data is not used; the layer keeps no tiles and the map is read on.
    void leaveWithoutTiles(const CCTMXLayerInfo* layer, const char* format, ...)
        __attribute__((format(printf, 3, 4)));
    // A file named in the map, resolved against the map's folder or the resource folder.
    std::string resolvedName(const char* source) const;

    void startMap(const char** atts);
    void startTileset(const char** atts);
    void startImage(const char** atts);
    void startTile(const char** atts);
    void startLayer(const char** atts);
    void startObjectGroup(const char** atts);
    void startData(const char** atts);
    void startObject(const char** atts);
    void startProperty(const char** atts);
    void startPolygon(const char** atts);
    void endData();

    CCTMXTilesetInfo* lastTileset() const;
    CCTMXLayerInfo* lastLayer() const;
    CCTMXObjectGroup* lastObjectGroup() const;
    CCDictionary* lastObject() const;

    int m_nOrientation = kCCTMXOrientationOrthogonal;
    CCSize m_tMapSize;
    CCSize m_tTileSize;
    CCArray* m_pLayers = nullptr;
    CCArray* m_pTilesets = nullptr;
    CCArray* m_pObjectGroups = nullptr;
    int m_nParentElement = kCCTMXPropertyNone;
    unsigned int m_uParentGID = 0;
    int m_nLayerAttribs = 0;
    bool m_bStoringCharacters = false;
    CCDictionary* m_pProperties = nullptr;
    std::string m_sTMXFileName;
    std::string m_sResources;
    std::string m_sCurrentString;
    CCDictionary* m_pTileProperties = nullptr;
    unsigned int m_uCurrentFirstGID = 0;

    // Nesting of tileset files being read (a tileset file may not name another).
    int m_nTilesetFileDepth = 0;
    // Whether the "map" element (or, in a tileset file, a "tileset") was met: a document that
    // is not well formed reaches the delegate as nothing at all.
    bool m_bSawRoot = false;
    bool m_bFailed = false;
};

}  // namespace tarra
