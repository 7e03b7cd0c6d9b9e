/*
 * Builds a map node from a parsed map record, made from a file or from text. The record's sizes,
 * orientation, object groups, properties and tile properties are copied into the node. Each
 * visible layer record becomes a tile layer child, drawn with the last tileset that any of its
 * GIDs reaches. The node's content size grows to the largest layer, and the lookups by name or GID
 * read the copied containers afterwards.
 */
#include "tilemap/CCTMXTiledMap.h"

#include <algorithm>
#include <cstring>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCCommon.h"
#include "scene/ccCreate.h"
#include "sprites/ccReplaceRetained.h"
#include "tilemap/CCTMXLayer.h"
#include "tilemap/CCTMXLayerInfo.h"
#include "tilemap/CCTMXMapInfo.h"
#include "tilemap/CCTMXObjectGroup.h"
#include "tilemap/CCTMXTilesetInfo.h"
#include "tilemap/ccTMXTypes.h"

namespace tarra {

CCTMXTiledMap* CCTMXTiledMap::create(const char* tmxFile) {
    return ccAutoreleaseIfInitialised(
        new CCTMXTiledMap(), [tmxFile](CCTMXTiledMap* map) { return map->initWithTMXFile(tmxFile); });
}

CCTMXTiledMap* CCTMXTiledMap::create(const char* tmxString, const char* resourcePath) {
    return ccAutoreleaseIfInitialised(new CCTMXTiledMap(), [tmxString, resourcePath](CCTMXTiledMap* map) {
        return map->initWithXML(tmxString, resourcePath);
    });
}

CCTMXTiledMap::~CCTMXTiledMap() {
    CC_SAFE_RELEASE(m_pProperties);
    CC_SAFE_RELEASE(m_pObjectGroups);
    CC_SAFE_RELEASE(m_pTileProperties);
}

bool CCTMXTiledMap::initWithTMXFile(const char* tmxFile) {
    // The size starts at zero so that the max in buildWithMapInfo sizes the node from its layers
    // alone; a map whose layers all drop stays 0 x 0.
    setContentSize(CCSize(0, 0));
    CCTMXMapInfo* mapInfo = CCTMXMapInfo::createWithTMXFile(tmxFile);
    // A null record means the reader refused the file; init then fails and create passes the
    // failure on.
    if (!mapInfo) return false;
    buildWithMapInfo(mapInfo);
    return true;
}

bool CCTMXTiledMap::initWithXML(const char* tmxString, const char* resourcePath) {
    setContentSize(CCSize(0, 0));
    CCTMXMapInfo* mapInfo = CCTMXMapInfo::createWithXML(tmxString, resourcePath);
    if (!mapInfo) return false;
    buildWithMapInfo(mapInfo);
    return true;
}

void CCTMXTiledMap::setObjectGroups(CCArray* groups) { ccReplaceRetained(m_pObjectGroups, groups); }

void CCTMXTiledMap::setProperties(CCDictionary* properties) { ccReplaceRetained(m_pProperties, properties); }

void CCTMXTiledMap::buildWithMapInfo(CCTMXMapInfo* mapInfo) {
    m_tMapSize = mapInfo->getMapSize();
    m_tTileSize = mapInfo->getTileSize();
    m_nMapOrientation = mapInfo->getOrientation();
    setObjectGroups(mapInfo->getObjectGroups());
    setProperties(mapInfo->getProperties());
    ccReplaceRetained(m_pTileProperties, mapInfo->getTileProperties());

    // index serves as both z-order and tag of each layer child. It counts only layers that made a
    // node, so the tags run 0, 1, 2 with no gap where a layer was skipped.
    int index = 0;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(mapInfo->getLayers(), object) {
        auto* layerInfo = static_cast<CCTMXLayerInfo*>(object);
        // Hidden layers make no node at all, so layerNamed cannot find them.
        if (!layerInfo->m_bVisible) continue;
        CCTMXLayer* layer = parseLayer(layerInfo, mapInfo);
        // A layer without tiles to draw makes no node; the map keeps its other layers.
        if (!layer) continue;
        addChild(layer, index, index);
        const CCSize& layerSize = layer->getContentSize();
        const CCSize& current = getContentSize();
        // Example: layers of 320 x 160 and 240 x 480 leave the node 320 x 480.
        setContentSize(
            CCSize(std::max(current.width, layerSize.width), std::max(current.height, layerSize.height)));
        ++index;
    }
}

CCTMXLayer* CCTMXTiledMap::parseLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo) {
    CCTMXLayer* layer = CCTMXLayer::create(tilesetForLayer(layerInfo, mapInfo), layerInfo, mapInfo);
    if (!layer) return nullptr;
    // The layer owns the GIDs from here on.
    layerInfo->m_bOwnTiles = false;
    layer->setupTiles();
    return layer;
}

CCTMXTilesetInfo* CCTMXTiledMap::tilesetForLayer(CCTMXLayerInfo* layerInfo, CCTMXMapInfo* mapInfo) {
    CCArray* tilesets = mapInfo->getTilesets();
    // With no GIDs or no tilesets, null goes to CCTMXLayer::create as the tileset.
    if (!layerInfo->m_pTiles || !tilesets) return nullptr;
    const auto width = static_cast<unsigned int>(layerInfo->m_tLayerSize.width);
    const auto height = static_cast<unsigned int>(layerInfo->m_tLayerSize.height);
    CCObject* object = nullptr;
    // The scan runs from the last tileset back and takes the first one whose firstgid some nonzero
    // cell reaches. Example: tilesets with firstgid 1 and 65, and a layer holding only GIDs 3 and
    // 40. The tileset at 65 is tested first and no cell reaches it, so the one at 1 is returned.
    CCARRAY_FOREACH_REVERSE(tilesets, object) {
        auto* tileset = static_cast<CCTMXTilesetInfo*>(object);
        if (!tileset) break;
        for (unsigned int y = 0; y < height; ++y) {
            for (unsigned int x = 0; x < width; ++x) {
                // Row-major order: cell (x, y) sits at x + width * y.
                const unsigned int gid = layerInfo->m_pTiles[x + width * y];
                // Flag bits are masked off before the comparison, so a mirrored tile is compared
                // by its tile number; empty cells (0) never choose a tileset.
                if (gid != 0 && (gid & kCCTMXTileGIDMask) >= tileset->m_uFirstGid) return tileset;
            }
        }
    }
    return nullptr;
}

CCTMXLayer* CCTMXTiledMap::layerNamed(const char* layerName) {
    if (!layerName || !m_children) return nullptr;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_children, object) {
        // The dynamic_cast skips children that are not tile layers.
        auto* layer = dynamic_cast<CCTMXLayer*>(object);
        if (layer && std::strcmp(layer->getLayerName(), layerName) == 0) return layer;
    }
    return nullptr;
}

CCTMXObjectGroup* CCTMXTiledMap::objectGroupNamed(const char* groupName) {
    if (!groupName || !m_pObjectGroups) return nullptr;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pObjectGroups, object) {
        auto* group = static_cast<CCTMXObjectGroup*>(object);
        if (group && std::strcmp(group->getGroupName(), groupName) == 0) return group;
    }
    return nullptr;
}

CCString* CCTMXTiledMap::propertyNamed(const char* propertyName) {
    if (!propertyName || !m_pProperties) return nullptr;
    return dynamic_cast<CCString*>(m_pProperties->objectForKey(propertyName));
}

CCDictionary* CCTMXTiledMap::propertiesForGID(int gid) {
    if (!m_pTileProperties) return nullptr;
    // Only an exact key matches, so a GID that still carries flag bits finds nothing.
    return dynamic_cast<CCDictionary*>(m_pTileProperties->objectForKey(static_cast<intptr_t>(gid)));
}

}  // namespace tarra
