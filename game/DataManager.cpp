/*
 * Reads the four property lists into the shared frame cache on every call. A batch node per
 * texture is made only while the manager has no children.
 */
#include "DataManager.h"

#include "sprites/CCSpriteBatchNode.h"
#include "sprites/CCSpriteFrameCache.h"

using namespace tarra;

namespace tarravel {

DataManager* DataManager::Get() {
    // Never deleted; it lives until the process ends.
    static DataManager* instance = new DataManager();
    return instance;
}

void DataManager::LoadSpriteSheets() {
    static const char* const sheets[][2] = {
        {"spriteSheets/clips-hd.plist", "spriteSheets/clips-hd.pvr.ccz"},
        {"spriteSheets/coin_sheet.plist", "spriteSheets/coin_sheet.png"},
        {"spriteSheets/enemies.plist", "spriteSheets/enemies.png"},
        {"spriteSheets/sprites.plist", "spriteSheets/sprites.png"},
    };
    // The frame cache skips a property list it has read before; the batch nodes are made once.
    bool makeBatches = getChildrenCount() == 0;
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const auto& sheet : sheets) {
        cache->addSpriteFramesWithFile(sheet[0]);
        if (!makeBatches) continue;
        // If only some batches fail, later calls see children and never retry the failed ones. If
        // all four fail, the next call tries again.
        if (CCSpriteBatchNode* batch = CCSpriteBatchNode::create(sheet[1])) addChild(batch);
    }
}

}  // namespace tarravel
