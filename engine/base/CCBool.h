// A boxed flag (configuration values).
#pragma once

#include "base/CCBoxedValue.h"

namespace tarra {

class CCBool : public CCBoxedValue<bool, CCBool> {
public:
    using CCBoxedValue::CCBoxedValue;
};

}  // namespace tarra
