// One object group of a TMX map: its name, position offset, properties and object dictionaries
// (CCString values under "name", "type", "x", "y", "width", "height", "gid", property names, and
// a CCArray of point dictionaries under "points" for polygons).
#pragma once

#include <string>

#include "base/CCGeometry.h"
#include "base/CCObject.h"

namespace tarra {

class CCArray;
class CCDictionary;
class CCString;

class CCTMXObjectGroup : public CCObject {
public:
    CCTMXObjectGroup();
    ~CCTMXObjectGroup() override;

    // The group property of that name, or null.
    CCString* propertyNamed(const char* propertyName);
    // The first object whose "name" is objectName, or null.
    CCDictionary* objectNamed(const char* objectName);

    virtual const CCPoint& getPositionOffset() { return m_tPositionOffset; }
    virtual void setPositionOffset(const CCPoint& offset) { m_tPositionOffset = offset; }
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);
    virtual CCArray* getObjects() { return m_pObjects; }
    virtual void setObjects(CCArray* objects);

    const char* getGroupName() const { return m_sGroupName.c_str(); }
    void setGroupName(const char* groupName) { m_sGroupName = groupName ? groupName : ""; }

protected:
    // In pixels; already added into every object's "x" and "y" and every polygon point.
    CCPoint m_tPositionOffset;
    CCDictionary* m_pProperties = nullptr;
    CCArray* m_pObjects = nullptr;
    std::string m_sGroupName;
};

}  // namespace tarra
