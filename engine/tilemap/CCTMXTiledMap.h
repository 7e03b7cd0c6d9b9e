// The node of a TMX map: one tile layer child per visible layer that has tiles, and the map's
// object groups, properties and tile properties for lookup. It draws nothing of its own.
#pragma once

#include "base/CCGeometry.h"
#include "scene/CCNode.h"

namespace tarra {

class CCArray;
class CCDictionary;
class CCString;
class CCTMXLayer;
class CCTMXLayerInfo;
class CCTMXMapInfo;
class CCTMXObjectGroup;
class CCTMXTilesetInfo;

class CCTMXTiledMap : public CCNode {
public:
    // Null (logged) when the map cannot be read.
    static CCTMXTiledMap* create(const char* tmxFile);
    // A map held as text; resourcePath is the folder its file names are resolved against.
    static CCTMXTiledMap* create(const char* tmxString, const char* resourcePath);

    CCTMXTiledMap() = default;
    ~CCTMXTiledMap() override;

    bool initWithTMXFile(const char* tmxFile);
    bool initWithXML(const char* tmxString, const char* resourcePath);

    // The child tile layer of that name, or null.
    CCTMXLayer* layerNamed(const char* layerName);
    // The first object group of that name, or null.
    CCTMXObjectGroup* objectGroupNamed(const char* groupName);
    CCString* propertyNamed(const char* propertyName);
    // The property dictionary of a tile (GID without flags), or null.
    CCDictionary* propertiesForGID(int gid);

    virtual const CCSize& getMapSize() { return m_tMapSize; }
    virtual void setMapSize(const CCSize& size) { m_tMapSize = size; }
    virtual const CCSize& getTileSize() { return m_tTileSize; }
    virtual void setTileSize(const CCSize& size) { m_tTileSize = size; }
    virtual int getMapOrientation() { return m_nMapOrientation; }
    virtual void setMapOrientation(int orientation) { m_nMapOrientation = orientation; }
    virtual CCArray* getObjectGroups() { return m_pObjectGroups; }
    virtual void setObjectGroups(CCArray* groups);
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

protected:
    void buildWithMapInfo(CCTMXMapInfo* mapInfo);
    // The tile layer of one record, or null (logged) when it has no tiles to draw.
    CCTMXLayer* parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
    CCTMXTilesetInfo* tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);

    CCSize m_tMapSize;
    CCSize m_tTileSize;
    int m_nMapOrientation = 0;
    CCArray* m_pObjectGroups = nullptr;
    CCDictionary* m_pProperties = nullptr;
    CCDictionary* m_pTileProperties = nullptr;
};

}  // namespace tarra
