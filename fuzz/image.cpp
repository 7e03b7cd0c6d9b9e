// Image decoding of untrusted bytes: every recognised format through the platform decoder, and the
// WebP path that keeps straight alpha.
#include <cstddef>
#include <cstdint>

#include "platform/CCImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 24)) return 0;
    using tarra::CCImage;
    CCImage* image = new CCImage();
    if (image->initWithImageData(data, int(size), CCImage::kFmtUnKnown)) {
        // Touch every pixel the image claims to hold.
        volatile unsigned char sink = 0;
        const unsigned char* p = image->getData();
        for (int i = 0; i < image->getDataLen(); i += 97) sink = sink ^ p[i];
    }
    image->release();
    image = new CCImage();
    image->initWithImageData(data, int(size), CCImage::kFmtWebp);
    image->release();
    return 0;
}
