#include "LevelMaps.h"

namespace tarravel {

const char* LevelMaps::maps[kLevels] = {};

void LevelMaps::Fill() {
    static const char* const files[kLevels] = {
        "tmx/map1.tmx",  "tmx/map2.tmx",  "tmx/map3.tmx",  "tmx/map4.tmx",  "tmx/map5.tmx",
        "tmx/map6.tmx",  "tmx/map7.tmx",  "tmx/map8.tmx",  "tmx/map9.tmx",  "tmx/map10.tmx",
        "tmx/map11.tmx", "tmx/map12.tmx", "tmx/map13.tmx", "tmx/map14.tmx", "tmx/map15.tmx",
        "tmx/map16.tmx", "tmx/map17.tmx", "tmx/map18.tmx", "tmx/map19.tmx", "tmx/map20.tmx"};
    for (int i = 0; i < kLevels; ++i) maps[i] = files[i];
}

const char* LevelMaps::Get(int index) { return index >= 0 && index < kLevels ? maps[index] : nullptr; }

}  // namespace tarravel
