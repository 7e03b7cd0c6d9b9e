// PVR header parsing of untrusted bytes: every recorded level must lie inside the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "renderer/CCTexturePVR.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tarra::CCTexturePVR;
    CCTexturePVR* pvr = new CCTexturePVR();
    const bool parsed = pvr->unpackV2Data(data, size) || pvr->unpackV3Data(data, size);
    if (parsed) {
        for (unsigned int i = 0; i < pvr->getNumberOfMipmaps(); ++i) {
            const tarra::ccPVRMipmap& level = pvr->getMipmap(i);
            if (level.address < data || level.address + level.len > data + size) std::abort();
        }
    }
    pvr->release();
    return 0;
}
