// A label drawn from a fixed-width character map: an image whose cells hold the characters in
// code order from a first character. The director's statistics use it.
#pragma once

#include <string>

#include "labels/CCLabelProtocol.h"
#include "sprites/CCAtlasNode.h"

namespace tarra {

class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
public:
    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);
    // From a character-map configuration property list; null when it is unusable.
    static CCLabelAtlas* create(const char* string, const char* fntFile);

    CCLabelAtlas() = default;

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithConfigFile(const char* string, const char* fntFile);

    void setString(const char* label) override;
    const char* getString() override { return m_sString.c_str(); }

    void updateAtlasValues() override;

private:
    std::string m_sString;
    unsigned int m_uMapStartChar = 0;
};

}  // namespace tarra
