// An array of sortable objects kept in ascending order of object id.
#pragma once

#include "base/CCArray.h"
#include "controls/CCSortableObject.h"

namespace tarra::extension {

constexpr unsigned int CC_INVALID_INDEX = 0xffffffffu;

class CCArrayForObjectSorting : public CCArray {
public:
    CCArrayForObjectSorting() = default;

    // Position of the element with the object's id, or where it would be inserted.
    unsigned int indexOfSortedObject(CCSortableObject* object);
    void insertSortedObject(CCSortableObject* object);
    void removeSortedObject(CCSortableObject* object);
    void setObjectID_ofSortedObject(unsigned int tag, CCSortableObject* object);
    CCSortableObject* objectWithObjectID(unsigned int tag);
};

}  // namespace tarra::extension
