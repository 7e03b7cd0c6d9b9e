/*
 * Keeps a strip of kTiles copies of one texture laid end to end in a batch node, following the
 * game layer's scrolling. current indexes the leftmost tile. Update moves that tile to the right
 * end once the view's left edge has passed it, then advances current around the ring. MoveToView
 * lines the whole strip up at once from current onward, so the ring order Update relies on is
 * kept.
 */
#include "ParallaxBackground.h"

#include <cmath>

#include "Game.h"
#include "director/CCDirector.h"
#include "platform/CCCommon.h"
#include "renderer/CCTextureCache.h"
#include "sprites/CCSprite.h"
#include "sprites/CCSpriteBatchNode.h"

using namespace tarra;

namespace tarravel {

void ParallaxBackground::Init(const char* file) {
    current = 0;
    batch = nullptr;
    // Clearing first means a failed load leaves null tiles, which Update and MoveToView check
    // before use.
    for (CCSprite*& tile : tiles) tile = nullptr;
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        CCLog("background %s did not load; the strip stays empty", file);
        return;
    }
    batch = CCSpriteBatchNode::createWithTexture(texture);
    addChild(batch);
    float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    for (int i = 0; i < kTiles; ++i) {
        CCSprite* tile = tiles[i] = CCSprite::createWithTexture(texture);
        batch->addChild(tile);
        tile->setScale(scale);
        if (i > 0) {
            CCSprite* previous = tiles[i - 1];
            // Each tile is placed one scaled width right of the previous one, so the strip has no
            // gaps.
            tile->setPosition(CCPoint(previous->getPositionX() + previous->boundingBox().size.width,
                                      previous->getPositionY()));
        }
    }
}

float ParallaxBackground::ViewEdge(Game* game) {
    // The game layer's x offset, undone by its scale and taken relative to this node, gives the
    // view's left edge in this node's coordinates.
    return -game->getPositionX() / game->getScale() - getPositionX();
}

void ParallaxBackground::Update(float) {
    Game* game = Game::Get();
    CCSprite* tile = tiles[current];
    if (!game || !tile) return;
    float scale = game->getScale();
    float edge = ViewEdge(game);
    int width = static_cast<int>(tile->boundingBox().size.width);
    if (edge > tile->getPositionX() + static_cast<float>(width) / scale) {
        // The tile just before current in the ring is the rightmost, so the recycled tile goes one
        // width past it.
        int rightmost = current == 0 ? kTiles - 1 : current - 1;
        tile->setPosition(
            CCPoint(tiles[rightmost]->getPositionX() + static_cast<float>(width), tile->getPositionY()));
        current = (current + 1) % kTiles;
    }
}

void ParallaxBackground::MoveToView() {
    Game* game = Game::Get();
    if (!game || !tiles[0]) return;
    float width = tiles[0]->boundingBox().size.width;
    if (!(width > 0)) return;
    // Tiles are anchored at their centre. The first one's centre goes at or less than a width
    // left of the edge, so the edge lies in its right half or in the next tile's left half.
    float x = std::floor(ViewEdge(game) / width) * width;
    for (int i = 0; i < kTiles; ++i) {
        CCSprite* tile = tiles[(current + i) % kTiles];
        tile->setPosition(CCPoint(x, tile->getPositionY()));
        x += width;
    }
}

}  // namespace tarravel
