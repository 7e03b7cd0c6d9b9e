// Two-phase creation shared by the static create functions: initialise, then autorelease; a
// failed initialiser deletes the object and yields null.
#pragma once

namespace tarra {

template <typename T, typename Init>
T* ccAutoreleaseIfInitialised(T* object, Init init) {
    if (init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The usual case: a default-constructed object initialised through its virtual init.
template <typename T>
T* ccCreateInitialised() {
    return ccAutoreleaseIfInitialised(new T(), [](T* object) { return object->init(); });
}

}  // namespace tarra
