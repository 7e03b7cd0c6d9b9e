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

// Largest layer the reader accepts, in cells (1024 x 1024, say): the GID array, the cell index and
// the first atlas of a layer are sized from two numbers in the file, and a few kilobytes of zlib
// data can fill any of them.
constexpr double kCCTMXMaxLayerCells = 1048576.0;

}  // namespace tarra
