// The table of the twenty level map files, indexed by level number minus 1.
#pragma once

namespace tarravel {

class LevelMaps {
public:
    static constexpr int kLevels = 20;
    // (Re)fills the table: entry i holds "tmx/map<i + 1>.tmx".
    static void Fill();
    // The map file of entry index, null outside the table or before it was filled.
    static const char* Get(int index);

private:
    static const char* maps[kLevels];
};

}  // namespace tarravel
