// Objects ordered by an unsigned id, and the key used to search for one.
#pragma once

#include "base/CCObject.h"

namespace tarra::extension {

class CCSortableObject {
public:
    virtual ~CCSortableObject() = default;
    virtual void setObjectID(unsigned int objectID) = 0;
    virtual unsigned int getObjectID() = 0;
};

class CCSortedObject : public CCObject, public CCSortableObject {
public:
    void setObjectID(unsigned int objectID) override { m_objectID = objectID; }
    unsigned int getObjectID() override { return m_objectID; }

private:
    unsigned int m_objectID = 0;
};

}  // namespace tarra::extension
