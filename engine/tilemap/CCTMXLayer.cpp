/*
 * Draws one tile-map layer as a sprite batch. Each non-empty cell of a grid of tile gids, which
 * carry flip flag bits, becomes one quad in the texture atlas, written through a single reused
 * sprite. A parallel array of cell indices, kept sorted in quad order, maps each quad to its cell
 * and changes together with the atlas on insert and remove. Cells turned into real sprites by
 * tileAt become children tagged with their cell index, and their atlas indices shift as quads
 * before them come and go. Initialisation sets sizes, offset and tile set, and setupTiles then
 * uses the atlas made there to fill the quads.
 */
#include "tilemap/CCTMXLayer.h"

#include <algorithm>
#include <cstdint>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "base/ccCArray.h"
#include "director/CCDirector.h"
#include "platform/CCCommon.h"
#include "renderer/CCGLProgram.h"
#include "renderer/CCShaderCache.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "scene/ccCreate.h"
#include "sprites/CCSprite.h"
#include "sprites/ccContentScale.h"
#include "sprites/ccReplaceRetained.h"
#include "tilemap/CCTMXLayerInfo.h"
#include "tilemap/CCTMXMapInfo.h"
#include "tilemap/CCTMXTilesetInfo.h"
#include "tilemap/ccTMXTypes.h"

namespace tarra {

namespace {

// The index array stores cell indices in its pointer slots, and these two helpers convert in each
// direction.
unsigned int cellAt(const ccCArray* cells, unsigned int index) {
    return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(cells->slots[index]));
}

void* cellValue(unsigned int z) { return reinterpret_cast<void*>(static_cast<uintptr_t>(z)); }

// Cuts the tile's rect from the tile set and divides each component by scale to give points.
CCRect rectInPoints(CCTMXTilesetInfo* tileset, unsigned int gid, float scale) {
    const CCRect rect = tileset->rectForGID(gid);
    return CCRect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                  rect.size.height / scale);
}

}  // namespace

CCTMXLayer* CCTMXLayer::create(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo,
                               CCTMXMapInfo* mapInfo) {
    return ccAutoreleaseIfInitialised(new CCTMXLayer(), [=](CCTMXLayer* layer) {
        return layer->initWithTilesetInfo(tilesetInfo, layerInfo, mapInfo);
    });
}

CCTMXLayer::~CCTMXLayer() {
    CC_SAFE_RELEASE(m_pTileSet);
    CC_SAFE_RELEASE(m_pReusedTile);
    CC_SAFE_RELEASE(m_pProperties);
    // Frees the tile array adopted from the layer info, together with the index array.
    releaseMap();
}

bool CCTMXLayer::initWithTilesetInfo(CCTMXTilesetInfo* tilesetInfo, CCTMXLayerInfo* layerInfo,
                                     CCTMXMapInfo* mapInfo) {
    // Null layer or map info fails without a log line, while the other failures log with the map's
    // source name.
    if (!layerInfo || !mapInfo) return false;
    const char* name = layerInfo->m_sName.c_str();
    if (!layerInfo->m_pTiles) {
        CCLog("tmx %s: layer \"%s\" has no tile data; no layer made", mapInfo->sourceName(), name);
        return false;
    }
    if (!tilesetInfo) {
        CCLog("tmx %s: layer \"%s\" draws no tile of the map's tile sets; no layer made",
              mapInfo->sourceName(), name);
        return false;
    }
    const CCSize size = layerInfo->m_tLayerSize;
    const float cells = size.width * size.height;
    // The initial batch capacity assumes about a third of the cells are filled: a 10 x 10 layer
    // gives 100 * 0.35 + 1 = 36 quads.
    const auto capacity = static_cast<unsigned int>(cells * 0.35f + 1);

    CCTexture2D* texture =
        CCTextureCache::sharedTextureCache()->addImage(tilesetInfo->m_sSourceImage.c_str());
    if (!texture || !CCSpriteBatchNode::initWithTexture(texture, capacity)) {
        CCLog("tmx %s: layer \"%s\": cannot load tile set image \"%s\"; no layer made", mapInfo->sourceName(),
              name, tilesetInfo->m_sSourceImage.c_str());
        return false;
    }

    m_sLayerName = layerInfo->m_sName;
    m_tLayerSize = size;
    // The layer info's tile array pointer is adopted here, and releaseMap deletes it with
    // delete[].
    m_pTiles = layerInfo->m_pTiles;
    m_uMinGID = layerInfo->m_uMinGID;
    m_uMaxGID = layerInfo->m_uMaxGID;
    m_cOpacity = layerInfo->m_cOpacity;
    setProperties(CCDictionary::createWithDictionary(layerInfo->getProperties()));
    // Cached for updateTileForGID's rect cuts.
    m_fContentScaleFactor = CCDirector::sharedDirector()->getContentScaleFactor();
    setTileSet(tilesetInfo);
    m_tMapTileSize = mapInfo->getTileSize();
    m_uLayerOrientation = static_cast<unsigned int>(mapInfo->getOrientation());

    // The offset is converted from pixels to points like every tile position.
    setPosition(ccPointPixelsToPoints(calculateLayerOffset(layerInfo->m_tOffset)));
    // Makes room for one entry per cell, which is the most quads the layer can hold.
    m_pAtlasIndexArray = ccCArrayNew(static_cast<unsigned int>(cells));
    // 10 x 10 cells of 32-pixel tiles at a scale factor of 2 give a content size of 160 x 160
    // points.
    setContentSize(
        ccSizePixelsToPoints(CCSize(size.width * m_tMapTileSize.width, size.height * m_tMapTileSize.height)));
    // Vertex z stays fixed at 0 until setupTiles reads the cc_vertexz property.
    m_bUseAutomaticVertexZ = false;
    m_nVertexZvalue = 0;
    return true;
}

void CCTMXLayer::releaseMap() {
    // ccCArrayFree is skipped when the array is null.
    delete[] m_pTiles;
    m_pTiles = nullptr;
    if (m_pAtlasIndexArray) {
        ccCArrayFree(m_pAtlasIndexArray);
        m_pAtlasIndexArray = nullptr;
    }
}

void CCTMXLayer::setTileSet(CCTMXTilesetInfo* tileSet) { ccReplaceRetained(m_pTileSet, tileSet); }

void CCTMXLayer::setProperties(CCDictionary* properties) { ccReplaceRetained(m_pProperties, properties); }

CCString* CCTMXLayer::propertyNamed(const char* propertyName) {
    if (!m_pProperties || !propertyName) return nullptr;
    // A value that is not a CCString yields null.
    return dynamic_cast<CCString*>(m_pProperties->objectForKey(propertyName));
}

// ---- setup --------------------------------------------------------------------------------------

CCPoint CCTMXLayer::calculateLayerOffset(const CCPoint& offset) {
    // Offsets count in tiles. With 32 x 32 tiles, an orthogonal offset of (1, 2) moves the layer
    // by (32, -64) pixels, with y negated. With 64 x 32 tiles, an isometric offset of (1, 0) gives
    // (32, -16).
    const float w = m_tMapTileSize.width;
    const float h = m_tMapTileSize.height;
    switch (m_uLayerOrientation) {
        case kCCTMXOrientationOrthogonal:
            return CCPoint(offset.x * w, -offset.y * h);
        case kCCTMXOrientationIsometric:
            return CCPoint(w / 2 * (offset.x - offset.y), h / 2 * (-offset.x - offset.y));
        default:
            // Hexagonal maps have no layer offsets.
            return CCPoint(0, 0);
    }
}

void CCTMXLayer::setupTiles() {
    if (!m_pTiles || !m_pAtlasIndexArray || !m_pTileSet) return;
    // The tile set learns its image size in pixels before any rect is cut from it below.
    m_pTileSet->m_tImageSize = m_pobTextureAtlas->getTexture()->getContentSizeInPixels();
    m_pobTextureAtlas->getTexture()->setAliasTexParameters();
    // Runs before the loop so that the vertex z mode is known when each tile's sprite is set up.
    parseInternalProperties();

    const auto width = static_cast<unsigned int>(m_tLayerSize.width);
    const auto height = static_cast<unsigned int>(m_tLayerSize.height);
    unsigned int foreign = 0;
    // Visiting cells in rising z and appending each one keeps the index array sorted, which
    // atlasIndexForExistantZ needs.
    for (unsigned int y = 0; y < height; ++y) {
        for (unsigned int x = 0; x < width; ++x) {
            const unsigned int z = x + y * width;
            const unsigned int gid = m_pTiles[z];
            if (gid == 0) continue;
            // A tile the image does not hold would be cut from outside the image: the cell stays
            // empty.
            if (!m_pTileSet->containsGID(gid)) {
                // Zeroing the cell makes later lookups see it as empty rather than as a tile
                // without a quad.
                m_pTiles[z] = 0;
                ++foreign;
                continue;
            }
            appendTileForGID(gid, CCPoint(float(x), float(y)));
            // The gid range widens with each tile drawn, and gid still carries any flag bits here.
            m_uMinGID = std::min(gid, m_uMinGID);
            m_uMaxGID = std::max(gid, m_uMaxGID);
        }
    }
    if (foreign) {
        CCLog("tmx layer \"%s\": %u cells name tiles that tile set \"%s\" does not hold; left empty",
              m_sLayerName.c_str(), foreign, m_pTileSet->m_sName.c_str());
    }
}

void CCTMXLayer::parseInternalProperties() {
    // cc_vertexz is either a number used for every tile, or "automatic", which derives vertex z
    // from the cell and switches to the alpha-test shader.
    CCString* vertexz = propertyNamed("cc_vertexz");
    if (!vertexz) return;
    if (vertexz->compare("automatic") != 0) {
        m_nVertexZvalue = vertexz->intValue();
        return;
    }
    m_bUseAutomaticVertexZ = true;
    CCString* alphaFunc = propertyNamed("cc_alpha_func");
    // cc_alpha_func gives the alpha test threshold, which is 0 when the property is absent.
    const float alphaValue = alphaFunc ? alphaFunc->floatValue() : 0.0f;
    CCGLProgram* program =
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColorAlphaTest);
    if (!program) return;
    setShaderProgram(program);
    const GLint location = glGetUniformLocation(program->getProgram(), kCCUniformAlphaTestValue);
    // The program is put in use before its uniform is set, because GL sets uniforms on the current
    // program.
    program->use();
    program->setUniformLocationWith1f(location, alphaValue);
}

// ---- quads of cells -----------------------------------------------------------------------------

CCSprite* CCTMXLayer::reusedTileWithRect(const CCRect& rect) {
    if (!m_pReusedTile) {
        m_pReusedTile = new CCSprite();
        // Created once with the layer as its batch node, and held until the destructor releases
        // it. Later calls only rewrite its rect.
        m_pReusedTile->initWithTexture(m_pobTextureAtlas->getTexture(), rect, false);
        m_pReusedTile->setBatchNode(this);
    } else {
        // Detached first, so that the new rect does not rewrite the quad the sprite last wrote.
        m_pReusedTile->setBatchNode(nullptr);
        m_pReusedTile->setTextureRect(rect, false, rect.size);
        m_pReusedTile->setBatchNode(this);
    }
    return m_pReusedTile;
}

void CCTMXLayer::setupTileSprite(CCSprite* sprite, const CCPoint& tileCoordinate, unsigned int gid) {
    // Every property is reset, because the same sprite still carries the previous tile's flips and
    // rotation.
    const CCPoint position = positionAt(tileCoordinate);
    sprite->setPosition(position);
    sprite->setVertexZ(float(vertexZForPos(tileCoordinate)));
    sprite->setAnchorPoint(CCPoint(0, 0));
    sprite->setOpacity(m_cOpacity);
    sprite->setFlipX(false);
    sprite->setFlipY(false);
    sprite->setRotation(0.0f);
    sprite->setAnchorPoint(CCPoint(0, 0));

    if (gid & kCCTMXTileDiagonalFlag) {
        // A diagonal mirror is a quarter turn about the tile's centre, plus a flip for two cases.
        const CCSize& size = sprite->getContentSize();
        sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
        // With the anchor at the centre, the position moves by half the tile, and width and height
        // swap places because the tile turns a quarter.
        sprite->setPosition(CCPoint(position.x + size.height / 2, position.y + size.width / 2));
        const unsigned int flags = gid & (kCCTMXTileHorizontalFlag | kCCTMXTileVerticalFlag);
        if (flags == kCCTMXTileHorizontalFlag) {
            sprite->setRotation(90.0f);
        } else if (flags == kCCTMXTileVerticalFlag) {
            sprite->setRotation(270.0f);
        } else if (flags == (kCCTMXTileHorizontalFlag | kCCTMXTileVerticalFlag)) {
            sprite->setRotation(90.0f);
            sprite->setFlipX(true);
        } else {
            sprite->setRotation(270.0f);
            sprite->setFlipX(true);
        }
    } else {
        // Without the diagonal flag, the flip bits map directly to sprite flips.
        if (gid & kCCTMXTileHorizontalFlag) sprite->setFlipX(true);
        if (gid & kCCTMXTileVerticalFlag) sprite->setFlipY(true);
    }
}

CCSprite* CCTMXLayer::appendTileForGID(unsigned int gid, const CCPoint& tileCoordinate) {
    // Used only while filling, so the quad goes after all the others and its cell index is
    // appended in the same slot.
    const CCRect rect = rectInPoints(m_pTileSet, gid, ccContentScaleFactor());
    const unsigned int z =
        static_cast<unsigned int>(tileCoordinate.x + tileCoordinate.y * m_tLayerSize.width);
    CCSprite* tile = reusedTileWithRect(rect);
    setupTileSprite(tile, tileCoordinate, gid);
    const unsigned int index = m_pAtlasIndexArray->count;
    insertQuadFromSprite(tile, index);
    ccCArrayInsertValueAtIndex(m_pAtlasIndexArray, cellValue(z), index);
    return tile;
}

CCSprite* CCTMXLayer::insertTileForGID(unsigned int gid, const CCPoint& tileCoordinate) {
    const CCRect rect = rectInPoints(m_pTileSet, gid, ccContentScaleFactor());
    const unsigned int z =
        static_cast<unsigned int>(tileCoordinate.x + tileCoordinate.y * m_tLayerSize.width);
    CCSprite* tile = reusedTileWithRect(rect);
    setupTileSprite(tile, tileCoordinate, gid);
    // The new quad goes after every quad of a lower cell: with cells [3, 7, 12] and z = 8, the
    // index is 2 and the array becomes [3, 7, 8, 12].
    const unsigned int index = atlasIndexForNewZ(static_cast<int>(z));
    insertQuadFromSprite(tile, index);
    ccCArrayInsertValueAtIndex(m_pAtlasIndexArray, cellValue(z), index);
    // Children drawn from quads at or after the insertion point move up one slot.
    shiftChildAtlasIndices(index, +1);
    // The cell records gid and flags together.
    m_pTiles[z] = gid;
    return tile;
}

CCSprite* CCTMXLayer::updateTileForGID(unsigned int gid, const CCPoint& tileCoordinate) {
    const CCRect rect = rectInPoints(m_pTileSet, gid, m_fContentScaleFactor);
    const unsigned int z =
        static_cast<unsigned int>(tileCoordinate.x + tileCoordinate.y * m_tLayerSize.width);
    // A cell without a quad is not updated, and null is returned.
    const unsigned int index = atlasIndexForExistantZ(z);
    if (index == CC_INVALID_INDEX) return nullptr;
    CCSprite* tile = reusedTileWithRect(rect);
    setupTileSprite(tile, tileCoordinate, gid);
    updateQuadFromSprite(tile, index);
    m_pTiles[z] = gid;
    return tile;
}

void CCTMXLayer::shiftChildAtlasIndices(unsigned int from, int delta) {
    if (!m_children) return;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_children, object) {
        auto* child = static_cast<CCSprite*>(object);
        // For a delta of -1 the unsigned conversion wraps, so adding it subtracts one modulo 2^32.
        if (child->getAtlasIndex() >= from) child->setAtlasIndex(child->getAtlasIndex() + unsigned(delta));
    }
}

unsigned int CCTMXLayer::atlasIndexForExistantZ(unsigned int z) {
    if (!m_pAtlasIndexArray) return CC_INVALID_INDEX;
    void** begin = m_pAtlasIndexArray->slots;
    void** end = begin + m_pAtlasIndexArray->count;
    // Binary search over the sorted entries: with [3, 7, 12], z = 7 gives 1, while z = 8 lands on
    // 12 and yields CC_INVALID_INDEX.
    void** found = std::lower_bound(begin, end, z, [](void* entry, unsigned int key) {
        return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(entry)) < key;
    });
    if (found == end || static_cast<unsigned int>(reinterpret_cast<uintptr_t>(*found)) != z)
        return CC_INVALID_INDEX;
    return static_cast<unsigned int>(found - begin);
}

unsigned int CCTMXLayer::atlasIndexForNewZ(int z) {
    const unsigned int count = m_pAtlasIndexArray->count;
    unsigned int i = 0;
    while (i < count && static_cast<int>(cellAt(m_pAtlasIndexArray, i)) <= z) ++i;
    return i;
}

// ---- cells --------------------------------------------------------------------------------------

bool CCTMXLayer::cellIndex(const CCPoint& tileCoordinate, unsigned int* z) const {
    if (!m_pTiles || !m_pAtlasIndexArray) return false;
    // Also false for NaN.
    if (!(tileCoordinate.x >= 0 && tileCoordinate.x < m_tLayerSize.width && tileCoordinate.y >= 0 &&
          tileCoordinate.y < m_tLayerSize.height)) {
        return false;
    }
    // Fractional coordinates truncate: on a 10-wide layer, (3.7, 2) gives z = 23.
    const auto x = static_cast<unsigned int>(tileCoordinate.x);
    const auto y = static_cast<unsigned int>(tileCoordinate.y);
    *z = x + y * static_cast<unsigned int>(m_tLayerSize.width);
    return true;
}

unsigned int CCTMXLayer::tileGIDAt(const CCPoint& tileCoordinate) {
    return tileGIDAt(tileCoordinate, nullptr);
}

unsigned int CCTMXLayer::tileGIDAt(const CCPoint& tileCoordinate, unsigned int* flags) {
    unsigned int z = 0;
    // Outside the layer, gid and flags both read 0.
    const unsigned int raw = cellIndex(tileCoordinate, &z) ? m_pTiles[z] : 0;
    if (flags) *flags = raw & kCCTMXTileAllFlags;
    return raw & kCCTMXTileGIDMask;
}

CCSprite* CCTMXLayer::tileAt(const CCPoint& tileCoordinate) {
    unsigned int z = 0;
    if (!cellIndex(tileCoordinate, &z)) return nullptr;
    const unsigned int gid = m_pTiles[z] & kCCTMXTileGIDMask;
    if (gid == 0) return nullptr;
    // A sprite already made for this cell is found by its tag, which is the cell index.
    if (auto* tile = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)))) return tile;

    const unsigned int index = atlasIndexForExistantZ(z);
    if (index == CC_INVALID_INDEX) return nullptr;
    const CCRect rect = rectInPoints(m_pTileSet, gid, ccContentScaleFactor());
    auto* tile = new CCSprite();
    tile->initWithTexture(getTexture(), rect);
    tile->setBatchNode(this);
    tile->setPosition(positionAt(tileCoordinate));
    tile->setVertexZ(float(vertexZForPos(tileCoordinate)));
    tile->setAnchorPoint(CCPoint(0, 0));
    tile->setOpacity(m_cOpacity);
    // The sprite takes the existing quad's index instead of adding a quad, and it is tagged with
    // z.
    addSpriteWithoutQuad(tile, index, static_cast<int>(z));
    // Balances the reference from new, and the sprite returned is the child just added.
    tile->release();
    return tile;
}

void CCTMXLayer::setTileGID(unsigned int gid, const CCPoint& tileCoordinate) {
    setTileGID(gid, tileCoordinate, 0);
}

void CCTMXLayer::setTileGID(unsigned int gid, const CCPoint& tileCoordinate, unsigned int flags) {
    unsigned int z = 0;
    if (!cellIndex(tileCoordinate, &z)) return;
    // Gid 0 clears the cell and skips the tile set check, and flags are passed apart from gid.
    if (gid != 0 && !m_pTileSet->containsGID(gid)) {
        CCLog("tmx layer \"%s\": tile set \"%s\" holds no tile %u; cell left as it was", m_sLayerName.c_str(),
              m_pTileSet->m_sName.c_str(), gid);
        return;
    }
    unsigned int currentFlags = 0;
    const unsigned int currentGID = tileGIDAt(tileCoordinate, &currentFlags);
    // An unchanged gid with unchanged flags does nothing.
    if (currentGID == gid && currentFlags == flags) return;

    const unsigned int gidAndFlags = gid | flags;
    // Clearing removes the quad and an empty cell gets a new quad. A cell with a child sprite
    // updates that sprite, and any other cell has its quad rewritten in place.
    if (gid == 0) {
        removeTileAt(tileCoordinate);
    } else if (currentGID == 0) {
        insertTileForGID(gidAndFlags, tileCoordinate);
    } else if (auto* sprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)))) {
        const CCRect rect = rectInPoints(m_pTileSet, gid, ccContentScaleFactor());
        sprite->setTextureRect(rect, false, rect.size);
        if (flags) setupTileSprite(sprite, tileCoordinate, gidAndFlags);
        m_pTiles[z] = gidAndFlags;
    } else {
        updateTileForGID(gidAndFlags, tileCoordinate);
    }
}

void CCTMXLayer::removeTileAt(const CCPoint& tileCoordinate) {
    unsigned int z = 0;
    if (!cellIndex(tileCoordinate, &z) || m_pTiles[z] == 0) return;
    const unsigned int index = atlasIndexForExistantZ(z);
    // The cell is cleared even when no quad is found for it.
    m_pTiles[z] = 0;
    if (index == CC_INVALID_INDEX) return;
    ccCArrayRemoveValueAtIndex(m_pAtlasIndexArray, index);
    if (auto* sprite = static_cast<CCSprite*>(getChildByTag(static_cast<int>(z)))) {
        // Calling the base removal directly keeps this class's removeChild from removing the index
        // entry a second time.
        CCSpriteBatchNode::removeChild(sprite, true);
    } else {
        // Without a child sprite, the quad is dropped here and the children after it move down one
        // slot.
        m_pobTextureAtlas->removeQuadAtIndex(index);
        shiftChildAtlasIndices(index, -1);
    }
}

void CCTMXLayer::addChild(CCNode* /*child*/, int /*zOrder*/, int /*tag*/) {
    // Tiles come only from cells, so any other child is refused with a log line and not added.
    CCLog("CCTMXLayer \"%s\": children cannot be added; use setTileGID or tileAt", m_sLayerName.c_str());
}

void CCTMXLayer::removeChild(CCNode* child, bool cleanup) {
    // Only children of this layer are handled, and anything else is ignored.
    if (!child || !m_children || !m_children->containsObject(child)) return;
    auto* sprite = static_cast<CCSprite*>(child);
    const unsigned int index = sprite->getAtlasIndex();
    if (m_pAtlasIndexArray && index < m_pAtlasIndexArray->count) {
        // The sprite's atlas index finds its cell, which is cleared together with its index entry
        // before the base removal.
        const unsigned int z = cellAt(m_pAtlasIndexArray, index);
        if (m_pTiles) m_pTiles[z] = 0;
        ccCArrayRemoveValueAtIndex(m_pAtlasIndexArray, index);
    }
    CCSpriteBatchNode::removeChild(sprite, cleanup);
}

// ---- positions ----------------------------------------------------------------------------------

CCPoint CCTMXLayer::positionAt(const CCPoint& tileCoordinate) {
    CCPoint position;
    switch (m_uLayerOrientation) {
        case kCCTMXOrientationOrthogonal:
            position = orthogonalPositionAt(tileCoordinate);
            break;
        case kCCTMXOrientationIsometric:
            position = isometricPositionAt(tileCoordinate);
            break;
        case kCCTMXOrientationHexagonal:
            position = hexagonalPositionAt(tileCoordinate);
            break;
        default:
            break;
    }
    // Positions are computed in pixels and then converted, and an orientation outside the three
    // gives (0, 0).
    return ccPointPixelsToPoints(position);
}

CCPoint CCTMXLayer::orthogonalPositionAt(const CCPoint& pos) {
    // Row 0 is the top row: with 10 rows of 32-pixel tiles, (2, 0) lands at (64, 288).
    return CCPoint(pos.x * m_tMapTileSize.width, (m_tLayerSize.height - pos.y - 1) * m_tMapTileSize.height);
}

CCPoint CCTMXLayer::isometricPositionAt(const CCPoint& pos) {
    const float w = m_tMapTileSize.width;
    const float h = m_tMapTileSize.height;
    // Each column and each row steps half a tile across and down: a 10 x 10 layer of 64 x 32 tiles
    // puts (0, 0) at (288, 288).
    return CCPoint(w / 2 * (m_tLayerSize.width + pos.x - pos.y - 1),
                   h / 2 * (m_tLayerSize.height * 2 - pos.x - pos.y - 2));
}

CCPoint CCTMXLayer::hexagonalPositionAt(const CCPoint& pos) {
    const float w = m_tMapTileSize.width;
    const float h = m_tMapTileSize.height;
    // Odd columns sit half a tile lower and columns step by three quarters of a tile: with 32 x 32
    // tiles, (1, 0) on a 10-row layer is at (24, 272).
    const bool oddColumn = static_cast<long long>(pos.x) % 2 != 0;
    const float diffY = oddColumn ? -h / 2 : 0.0f;
    return CCPoint(pos.x * w * 3 / 4, (m_tLayerSize.height - pos.y - 1) * h + diffY);
}

int CCTMXLayer::vertexZForPos(const CCPoint& pos) {
    // Without automatic mode, every tile gets the fixed cc_vertexz value, which is 0 by default.
    if (!m_bUseAutomaticVertexZ) return m_nVertexZvalue;
    switch (m_uLayerOrientation) {
        case kCCTMXOrientationOrthogonal:
            // On a 10-row layer, row 0 gets -10 and row 9 gets -1.
            return static_cast<int>(-(m_tLayerSize.height - pos.y));
        case kCCTMXOrientationIsometric: {
            const auto maxVal = static_cast<unsigned int>(m_tLayerSize.width + m_tLayerSize.height);
            // On a 10 x 10 layer, (0, 0) gets -20 and (9, 9) gets -2, so values rise towards the
            // far corner.
            return static_cast<int>(-(float(maxVal) - (pos.x + pos.y)));
        }
        default:
            return 0;
    }
}

}  // namespace tarra
