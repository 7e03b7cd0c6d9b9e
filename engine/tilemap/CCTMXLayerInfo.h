// One tile layer of a TMX map as read: its size, attributes, properties and decoded GIDs.
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "base/CCObject.h"

namespace tarra {

class CCDictionary;

class CCTMXLayerInfo : public CCObject {
public:
    CCTMXLayerInfo();
    ~CCTMXLayerInfo() override;

    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);

    CCDictionary* m_pProperties = nullptr;
    std::string m_sName;
    // In tiles; whole positive numbers once the reader has accepted the layer.
    CCSize m_tLayerSize;
    // layerSize.width x layerSize.height GIDs (new[]), row by row from the top; null until the
    // layer's data has been decoded.
    unsigned int* m_pTiles = nullptr;
    bool m_bVisible = true;
    unsigned char m_cOpacity = 255;
    // Set by the reader at the layer's data element, whether or not its tiles could be decoded:
    // a layer has one data element.
    bool m_bSawData = false;
    // Cleared by the tiled map once a tile layer has taken m_pTiles over.
    bool m_bOwnTiles = true;
    unsigned int m_uMinGID = 100000;
    unsigned int m_uMaxGID = 0;
    // In tiles.
    CCPoint m_tOffset;
};

}  // namespace tarra
