// A per-class type hash, for classes that identify themselves by class rather than by object.
#pragma once

namespace tarra {

// The hash of a run-time type name, ignoring letter case: h = h * 16777619 (32-bit), then XOR the
// upper-case byte. An empty name hashes to 0.
long ccHashTypeName(const char* name);

class TypeInfo {
public:
    virtual ~TypeInfo() = default;
    // Implementations compute ccHashTypeName(typeid(...).name()) once and keep it in a
    // function-local static.
    virtual long getClassTypeInfo() = 0;
};

}  // namespace tarra
