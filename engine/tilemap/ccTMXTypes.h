// Constants of TMX tile maps: the flag bits a cell's GID carries, map orientations, the encoding
// flags of layer data and the element a "property" belongs to.
#pragma once

namespace tarra {

// A GID is an unsigned 32-bit cell value: 0 is an empty cell, the top three bits mirror the tile.
constexpr unsigned int kCCTMXTileHorizontalFlag = 0x80000000u;
constexpr unsigned int kCCTMXTileVerticalFlag = 0x40000000u;
constexpr unsigned int kCCTMXTileDiagonalFlag = 0x20000000u;
constexpr unsigned int kCCTMXTileAllFlags = 0xE0000000u;
constexpr unsigned int kCCTMXTileGIDMask = 0x1FFFFFFFu;

enum {
    kCCTMXOrientationOrthogonal = 0,
    kCCTMXOrientationHexagonal = 1,
    kCCTMXOrientationIsometric = 2,
};

enum {
    kCCTMXLayerAttribNone = 1 << 0,
    kCCTMXLayerAttribBase64 = 1 << 1,
    kCCTMXLayerAttribGzip = 1 << 2,
    kCCTMXLayerAttribZlib = 1 << 3,
};

enum {
    kCCTMXPropertyNone,
    kCCTMXPropertyMap,
    kCCTMXPropertyLayer,
    kCCTMXPropertyObjectGroup,
    kCCTMXPropertyObject,
    kCCTMXPropertyTile,
};

// Largest layer the reader accepts, in cells: the GID array of a bigger one would be an
// allocation steered by two numbers in a file.
constexpr double kCCTMXMaxLayerCells = 16777216.0;

}  // namespace tarra
