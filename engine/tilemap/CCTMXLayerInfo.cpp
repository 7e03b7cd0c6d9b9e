/*
 * Gives each layer info its own empty property dictionary, and on destruction releases it and
 * frees the GID array unless a tiled map took it over.
 */
#include "tilemap/CCTMXLayerInfo.h"

#include "base/CCDictionary.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCTMXLayerInfo::CCTMXLayerInfo() { m_pProperties = new CCDictionary(); }

CCTMXLayerInfo::~CCTMXLayerInfo() {
    CC_SAFE_RELEASE(m_pProperties);
    if (m_bOwnTiles) delete[] m_pTiles;
}

void CCTMXLayerInfo::setProperties(CCDictionary* properties) { ccReplaceRetained(m_pProperties, properties); }

}  // namespace tarra
