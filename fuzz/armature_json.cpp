// Armature JSON configuration text from untrusted bytes, decoded into the armature registry; every
// registered armature, animation and texture is then walked, and the registry emptied again.
#include "ArmatureRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::decodeArmatureText(data, size, "fuzz/armature.json",
                                    tarra::extension::CCDataReaderHelper::addDataFromJsonText);
}
