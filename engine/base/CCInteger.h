// A boxed signed 32-bit integer (dictionary keys, control events, configuration values).
#pragma once

#include "base/CCBoxedValue.h"

namespace tarra {

class CCInteger : public CCBoxedValue<int, CCInteger> {
public:
    using CCBoxedValue::CCBoxedValue;
};

}  // namespace tarra
