// Shared pieces of the tile-map tests: TMX texts built from GID lists (raw, zlib or gzip base64
// data), the fixture folder, and fixtures with an autorelease pool (GL or not).
#pragma once

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../sprites/SpriteTest.h"
#include "base/CCPoolManager.h"
#include "base/CCString.h"
#include "renderer/CCTextureAtlas.h"
#include "renderer/CCTextureCache.h"
#include "tilemap/ccTMXTypes.h"

namespace tarra_test {

inline const char* tilemapFixtures() { return TARRA_FIXTURES_DIR "/tilemap"; }

inline std::string base64(const std::string& bytes) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint8_t(bytes[i]) << 16;
        out += std::string{kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
        out +=
            std::string{kAlphabet[(v >> 18) & 63], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63], '='};
    }
    return out;
}

// "zlib" or "gzip" stream of the bytes.
inline std::string compressed(const std::string& bytes, const std::string& kind) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kind == "gzip" ? 15 + 16 : 15, 8,
                 Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string gidBytes(const std::vector<uint32_t>& gids) {
    std::string bytes;
    for (uint32_t g : gids) {
        for (int s = 0; s < 32; s += 8) bytes += char((g >> s) & 0xFF);
    }
    return bytes;
}

// The text of a base64 data element; compression "" for raw data.
inline std::string dataElement(const std::vector<uint32_t>& gids, const std::string& compression = "zlib") {
    const std::string bytes = gidBytes(gids);
    const std::string payload = compression.empty() ? bytes : compressed(bytes, compression);
    std::string attrs = "encoding=\"base64\"";
    if (!compression.empty()) attrs += " compression=\"" + compression + "\"";
    return "<data " + attrs + ">\n   " + base64(payload) + "\n  </data>";
}

inline std::string layerElement(const std::string& name, int width, int height,
                                const std::vector<uint32_t>& gids, const std::string& extraAttributes = "",
                                const std::string& compression = "zlib") {
    return " <layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"" + extraAttributes + ">\n  " + dataElement(gids, compression) +
           "\n </layer>\n";
}

// The fixture tile set (tiles.png, 3 x 2 tiles of 32 px, margin 1, spacing 2) from firstGid.
inline std::string tilesetElement(int firstGid = 1, const std::string& name = "tiles") {
    return " <tileset firstgid=\"" + std::to_string(firstGid) + "\" name=\"" + name +
           "\" tilewidth=\"32\" tileheight=\"32\" spacing=\"2\" margin=\"1\">\n"
           "  <image source=\"tiles.png\" width=\"134\" height=\"100\"/>\n </tileset>\n";
}

inline std::string mapText(const std::string& body, int width = 4, int height = 2, int tileWidth = 32,
                           int tileHeight = 32, const std::string& orientation = "orthogonal") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"" + orientation +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" tilewidth=\"" + std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) +
           "\">\n" + body + "</map>\n";
}

// Reader tests: an autorelease pool per test, no GL.
class TmxReaderTest : public ::testing::Test {
protected:
    void SetUp() override { tarra::CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { tarra::CCPoolManager::sharedPoolManager()->pop(); }
};

// Layer and map tests: the sprite fixture's GL context and pixel projection; textures dropped
// after each test so that alias parameters of one test never reach another.
class TileMapTest : public SpriteTest {
protected:
    void TearDown() override {
        SpriteTest::TearDown();
        tarra::CCTextureCache::sharedTextureCache()->removeAllTextures();
    }
};

}  // namespace tarra_test
