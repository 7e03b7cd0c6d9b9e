// A colour boxed as an object, so that title colours can live in a dictionary.
#pragma once

#include "base/CCObject.h"
#include "renderer/ccTypes.h"

namespace tarra::extension {

class CCColor3bObject : public CCObject {
public:
    explicit CCColor3bObject(ccColor3B s_value) : value(s_value) {}

    ccColor3B value;
};

}  // namespace tarra::extension
