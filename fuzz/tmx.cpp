// TMX maps from untrusted bytes, read from memory by the map reader (tileset files the text names
// resolve into a folder that does not exist). Without a GL context no tile layer can be built, so
// the records are walked the way the tiled map and its layers walk them: every object and point,
// every property, and the rectangle of every cell against an image of the map's own size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCPoolManager.h"
#include "base/CCString.h"
#include "tilemap/CCTMXLayerInfo.h"
#include "tilemap/CCTMXMapInfo.h"
#include "tilemap/CCTMXObjectGroup.h"
#include "tilemap/CCTMXTilesetInfo.h"

using namespace tarra;

namespace {

volatile size_t gSink;

void touchDictionary(CCDictionary* dict) {
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(dict, element) {
        if (auto* text = dynamic_cast<CCString*>(element->getObject())) gSink = gSink + text->length();
        if (auto* points = dynamic_cast<CCArray*>(element->getObject())) {
            CCObject* point = nullptr;
            CCARRAY_FOREACH(points, point) { touchDictionary(static_cast<CCDictionary*>(point)); }
        }
    }
}

void walk(CCTMXMapInfo* info) {
    touchDictionary(info->getProperties());
    CCDictElement* tile = nullptr;
    CCDICT_FOREACH(info->getTileProperties(), tile) {
        touchDictionary(static_cast<CCDictionary*>(tile->getObject()));
    }

    CCObject* object = nullptr;
    CCARRAY_FOREACH(info->getObjectGroups(), object) {
        auto* group = static_cast<CCTMXObjectGroup*>(object);
        touchDictionary(group->getProperties());
        CCObject* entry = nullptr;
        CCARRAY_FOREACH(group->getObjects(), entry) { touchDictionary(static_cast<CCDictionary*>(entry)); }
        gSink = gSink + (group->objectNamed("") != nullptr);
    }

    CCArray* tilesets = info->getTilesets();
    CCARRAY_FOREACH(info->getLayers(), object) {
        auto* layer = static_cast<CCTMXLayerInfo*>(object);
        touchDictionary(layer->getProperties());
        if (!layer->m_pTiles) continue;
        const auto cells = static_cast<size_t>(layer->m_tLayerSize.width * layer->m_tLayerSize.height);
        CCObject* set = nullptr;
        CCARRAY_FOREACH(tilesets, set) {
            auto* tileset = static_cast<CCTMXTilesetInfo*>(set);
            tileset->m_tImageSize = CCSize(info->getMapSize().width * 4, info->getMapSize().height * 4);
            for (size_t i = 0; i < cells; ++i) {
                const unsigned int gid = layer->m_pTiles[i];
                if (gid == 0) continue;
                const CCRect rect = tileset->rectForGID(gid);
                gSink = gSink + size_t(rect.origin.x) * tileset->containsGID(gid);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CCPoolManager::sharedPoolManager()->push();
    if (CCTMXMapInfo* info = CCTMXMapInfo::createWithXML(text.c_str(), "fuzz-resources-absent")) walk(info);
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
