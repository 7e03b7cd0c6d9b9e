// One tile set of a TMX map: where its tiles sit in the image and which GIDs they answer to.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "base/CCObject.h"

namespace tarra {

class CCTMXTilesetInfo : public CCObject {
public:
    CCTMXTilesetInfo() = default;

    // Pixel rectangle of the tile in the image, rows counted down from the top edge. An image
    // that holds no whole tile gives an empty rectangle.
    CCRect rectForGID(unsigned int gid);
    // Whether the tile number of gid (flags ignored) is one of the tiles the image holds; needs
    // imageSize.
    bool containsGID(unsigned int gid);

    std::string m_sName;
    unsigned int m_uFirstGid = 0;
    CCSize m_tTileSize;
    unsigned int m_uSpacing = 0;
    unsigned int m_uMargin = 0;
    // Resolved path of the image.
    std::string m_sSourceImage;
    // Pixel size of the image; set by the tile layer from its texture.
    CCSize m_tImageSize;

private:
    // Whole tiles that fit along an image side of `side` pixels for tiles of `tile` pixels.
    unsigned int tilesAlong(float side, float tile) const;
};

}  // namespace tarra
