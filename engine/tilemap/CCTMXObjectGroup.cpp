/*
 * Holds one object group's property dictionary and object array, both made in the constructor and
 * released in the destructor. The setters hand the swap of either container to ccReplaceRetained,
 * and the two lookups read names back as CCString values.
 */
#include "tilemap/CCTMXObjectGroup.h"

#include <cstring>

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "sprites/ccReplaceRetained.h"

namespace tarra {

CCTMXObjectGroup::CCTMXObjectGroup() {
    m_pObjects = CCArray::create();
    m_pObjects->retain();
    m_pProperties = new CCDictionary();
}

CCTMXObjectGroup::~CCTMXObjectGroup() {
    CC_SAFE_RELEASE(m_pObjects);
    CC_SAFE_RELEASE(m_pProperties);
}

void CCTMXObjectGroup::setProperties(CCDictionary* properties) {
    ccReplaceRetained(m_pProperties, properties);
}

void CCTMXObjectGroup::setObjects(CCArray* objects) { ccReplaceRetained(m_pObjects, objects); }

CCString* CCTMXObjectGroup::propertyNamed(const char* propertyName) {
    if (!m_pProperties || !propertyName) return nullptr;
    // A property stored as anything other than a CCString gives null instead of a wrong cast.
    return dynamic_cast<CCString*>(m_pProperties->objectForKey(propertyName));
}

CCDictionary* CCTMXObjectGroup::objectNamed(const char* objectName) {
    if (!m_pObjects || !objectName) return nullptr;
    const unsigned int count = m_pObjects->count();
    for (unsigned int i = 0; i < count; ++i) {
        auto* object = dynamic_cast<CCDictionary*>(m_pObjects->objectAtIndex(i));
        // The scan stops at the first entry that is not a dictionary, so objects after it are
        // never matched.
        if (!object) break;
        auto* name = dynamic_cast<CCString*>(object->objectForKey("name"));
        if (name && std::strcmp(name->getCString(), objectName) == 0) return object;
    }
    return nullptr;
}

}  // namespace tarra
