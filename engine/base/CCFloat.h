// A boxed single-precision number.
#pragma once

#include "base/CCBoxedValue.h"

namespace tarra {

class CCFloat : public CCBoxedValue<float, CCFloat> {
public:
    using CCBoxedValue::CCBoxedValue;
};

}  // namespace tarra
