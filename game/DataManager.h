// Loads the game's four sprite sheets into the shared sprite-frame cache and keeps one batch
// node per sheet, so that the sheets' textures stay referenced for the whole process.
#pragma once

#include "scene/CCNode.h"

namespace tarravel {

class DataManager : public tarra::CCNode {
public:
    // The single manager, created on first use and kept for the whole process. It stays out of
    // the scene graph: it draws nothing.
    static DataManager* Get();
    // Loads the sheets into the frame cache; the batch nodes are added on the first call only.
    void LoadSpriteSheets();
};

}  // namespace tarravel
