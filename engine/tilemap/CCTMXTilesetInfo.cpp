/*
 * Works out the grid of tiles a tileset image holds from the image size, tile size, margin and
 * spacing. That column and row count is used both to place a GID's rectangle and to test whether a
 * GID belongs to the set.
 */
#include "tilemap/CCTMXTilesetInfo.h"

#include <cmath>

#include "tilemap/ccTMXTypes.h"

namespace tarra {

unsigned int CCTMXTilesetInfo::tilesAlong(float side, float tile) const {
    const double step = double(tile) + m_uSpacing;
    if (!(tile > 0) || !(step > 0)) return 0;
    // A side of n tiles spans 2*margin + n*tile + (n-1)*spacing, hence the added spacing. Example:
    // side 100, tile 32, margin 2, spacing 2 gives (100 - 4 + 2) / 34 = 2.88, so 2 tiles.
    const double count = (double(side) - 2.0 * m_uMargin + m_uSpacing) / step;
    // Also false for NaN: no whole tile, or a count no image can hold.
    if (!(count >= 1) || count > double(kCCTMXTileGIDMask)) return 0;
    return static_cast<unsigned int>(count);
}

CCRect CCTMXTilesetInfo::rectForGID(unsigned int gid) {
    CCRect rect;
    rect.size = m_tTileSize;
    const unsigned int columns = tilesAlong(m_tImageSize.width, m_tTileSize.width);
    if (columns == 0) return CCRect();
    const unsigned int g = (gid & kCCTMXTileGIDMask) - m_uFirstGid;
    // Example: 3 columns, firstgid 1, tile 32, spacing 2, margin 2. GID 5 gives g 4, column 1 and
    // row 1, so the origin is (36, 36).
    rect.origin.x = float(double(g % columns) * (double(m_tTileSize.width) + m_uSpacing) + m_uMargin);
    rect.origin.y = float(double(g / columns) * (double(m_tTileSize.height) + m_uSpacing) + m_uMargin);
    return rect;
}

bool CCTMXTilesetInfo::containsGID(unsigned int gid) {
    const unsigned long long number = gid & kCCTMXTileGIDMask;
    // The sums are done in 64 bits. Each count can reach the GID mask, so the product, and
    // firstgid plus tiles, could exceed 32 bits.
    const unsigned long long tiles =
        static_cast<unsigned long long>(tilesAlong(m_tImageSize.width, m_tTileSize.width)) *
        tilesAlong(m_tImageSize.height, m_tTileSize.height);
    return number >= m_uFirstGid && number < m_uFirstGid + tiles;
}

}  // namespace tarra
