// One tile layer of a TMX map, drawn from one tile set as a sprite batch node: every non-empty
// cell is a quad of the batch's atlas, written through one reusable sprite; a real sprite exists
// only for a cell someone asked for with tileAt. A sorted array of cell indices runs parallel to
// the atlas so that a cell's quad can be found, inserted and removed.
//
// Tile coordinates are whole (column from the left, row from the top). Coordinates outside the
// layer, and any tile access after releaseMap, read as empty cells and change nothing.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "sprites/CCSpriteBatchNode.h"

namespace tarra {

class CCDictionary;
class CCString;
class CCTMXLayerInfo;
class CCTMXMapInfo;
class CCTMXTilesetInfo;
struct ccCArray;

class CCTMXLayer : public CCSpriteBatchNode {
public:
    // Null (logged) without a tile set, without decoded tiles or when the tile-set image cannot
    // be loaded.
    static CCTMXLayer* create(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo,
                              CCTMXMapInfo* mapInfo);

    CCTMXLayer() = default;
    ~CCTMXLayer() override;

    bool initWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo);
    // Builds the quads of all non-empty cells; called once, right after creation. Cells naming a
    // tile the tile set does not hold become empty.
    void setupTiles();
    // Frees the GIDs and the cell index; the drawn quads stay.
    void releaseMap();

    // The tile sprite of a cell, made on first request, or null for an empty cell.
    CCSprite* tileAt(const CCPoint& tileCoordinate);
    // The GID without flags; *flags receives the flag bits when asked for.
    unsigned int tileGIDAt(const CCPoint& tileCoordinate);
    unsigned int tileGIDAt(const CCPoint& tileCoordinate, unsigned int* flags);
    // Places, replaces or (GID 0) removes a tile; a GID the tile set does not hold is refused.
    void setTileGID(unsigned int gid, const CCPoint& tileCoordinate);
    void setTileGID(unsigned int gid, const CCPoint& tileCoordinate, unsigned int flags);
    void removeTileAt(const CCPoint& tileCoordinate);
    // The cell's bottom-left corner in the layer's points.
    CCPoint positionAt(const CCPoint& tileCoordinate);
    CCString* propertyNamed(const char* propertyName);

    // Tiles come only from tileAt and setTileGID: adding children is refused.
    using CCSpriteBatchNode::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCSpriteBatchNode::removeChild;
    // Removes a tile sprite of this layer together with its tile; anything else is ignored.
    void removeChild(CCNode* child, bool cleanup) override;

    const char* getLayerName() const { return m_sLayerName.c_str(); }
    void setLayerName(const char* layerName) { m_sLayerName = layerName ? layerName : ""; }

    virtual const CCSize& getLayerSize() { return m_tLayerSize; }
    virtual void setLayerSize(const CCSize& size) { m_tLayerSize = size; }
    virtual const CCSize& getMapTileSize() { return m_tMapTileSize; }
    virtual void setMapTileSize(const CCSize& size) { m_tMapTileSize = size; }
    virtual unsigned int* getTiles() { return m_pTiles; }
    virtual void setTiles(unsigned int* tiles) { m_pTiles = tiles; }
    virtual CCTMXTilesetInfo* getTileSet() { return m_pTileSet; }
    virtual void setTileSet(CCTMXTilesetInfo* tileSet);
    virtual unsigned int getLayerOrientation() { return m_uLayerOrientation; }
    virtual void setLayerOrientation(unsigned int orientation) { m_uLayerOrientation = orientation; }
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

    unsigned int getMinGID() const { return m_uMinGID; }
    unsigned int getMaxGID() const { return m_uMaxGID; }
    int getVertexZValue() const { return m_nVertexZvalue; }
    bool isUsingAutomaticVertexZ() const { return m_bUseAutomaticVertexZ; }

protected:
    CCPoint calculateLayerOffset(const CCPoint& offset);
    void parseInternalProperties();
    CCSprite* appendTileForGID(unsigned int gid, const CCPoint& tileCoordinate);
    CCSprite* insertTileForGID(unsigned int gid, const CCPoint& tileCoordinate);
    CCSprite* updateTileForGID(unsigned int gid, const CCPoint& tileCoordinate);
    void setupTileSprite(CCSprite* sprite, const CCPoint& tileCoordinate, unsigned int gid);
    CCSprite* reusedTileWithRect(const CCRect& rect);
    int vertexZForPos(const CCPoint& tileCoordinate);
    // Atlas index of a non-empty cell's quad, or CC_INVALID_INDEX when the cell has none.
    unsigned int atlasIndexForExistantZ(unsigned int z);
    // Where the quad of a cell that has none goes.
    unsigned int atlasIndexForNewZ(int z);
    CCPoint orthogonalPositionAt(const CCPoint& tileCoordinate);
    CCPoint isometricPositionAt(const CCPoint& tileCoordinate);
    CCPoint hexagonalPositionAt(const CCPoint& tileCoordinate);

private:
    // Cell index of a coordinate inside the layer whose GIDs are still held; false otherwise.
    bool cellIndex(const CCPoint& tileCoordinate, unsigned int* z) const;
    // Moves the atlas index of every tile sprite at or after `from` by delta.
    void shiftChildAtlasIndices(unsigned int from, int delta);

    CCSize m_tLayerSize;
    CCSize m_tMapTileSize;
    unsigned int* m_pTiles = nullptr;
    CCTMXTilesetInfo* m_pTileSet = nullptr;
    unsigned int m_uLayerOrientation = 0;
    CCDictionary* m_pProperties = nullptr;
    std::string m_sLayerName;
    unsigned char m_cOpacity = 255;
    unsigned int m_uMinGID = 0;
    unsigned int m_uMaxGID = 0;
    int m_nVertexZvalue = 0;
    bool m_bUseAutomaticVertexZ = false;
    CCSprite* m_pReusedTile = nullptr;
    ccCArray* m_pAtlasIndexArray = nullptr;
    float m_fContentScaleFactor = 1.0f;
};

}  // namespace tarra
