// An endless horizontal strip of one background image: five copies side by side; the copy that
// has left the view on the left moves to the right end as the game layer scrolls.
#pragma once

#include "scene/CCNode.h"

namespace tarra {
class CCSprite;
class CCSpriteBatchNode;
}  // namespace tarra

namespace tarravel {

class Game;

class ParallaxBackground : public tarra::CCNode {
public:
    static constexpr int kTiles = 5;

    // Builds the strip; may run again after the owner removed all the background's children.
    // An image that does not load leaves the strip empty (logged).
    void Init(const char* file);
    // Recycles at most one tile per call; reads the running game layer. dt is not used.
    void Update(float dt);
    // Lays the strip from the running game layer's view on, on the grid of tile widths the strip
    // would have reached by scrolling there, so a rebuilt strip shows at once wherever the view is.
    void MoveToView();

    tarra::CCSprite* GetTile(int i) const { return tiles[i]; }
    int GetCurrent() const { return current; }

private:
    // The left edge of the game layer's view in the background's coordinates.
    float ViewEdge(Game* game);

    tarra::CCSprite* tiles[kTiles] = {};
    tarra::CCSpriteBatchNode* batch = nullptr;
    int current = 0;
};

}  // namespace tarravel
