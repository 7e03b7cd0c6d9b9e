// A boxed double-precision number.
#pragma once

#include "base/CCBoxedValue.h"

namespace tarra {

class CCDouble : public CCBoxedValue<double, CCDouble> {
public:
    using CCBoxedValue::CCBoxedValue;
};

}  // namespace tarra
