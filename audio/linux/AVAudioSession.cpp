/*
 * Session property query for a platform that has no audio session.
 */
#include "linux/AVAudioSession.h"

namespace tarra {

int32_t querySessionProperty(uint32_t propertyId, uint32_t* ioDataSize, void* outData) {
    (void)propertyId;
    (void)ioDataSize;
    (void)outData;
    return 0;
}

}  // namespace tarra
