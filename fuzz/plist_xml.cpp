// XML property lists: any bytes must parse or fail cleanly; what parses must survive the writer.
#include <cstddef>
#include <cstdint>

#include "platform/ccPlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarra::ccPlistValue value;
    if (tarra::ccPlistParseXML(data, size, value, "fuzz.plist")) {
        std::string text = tarra::ccPlistWriteXML(value);
        tarra::ccPlistValue again;
        if (!tarra::ccPlistParseXML(reinterpret_cast<const uint8_t*>(text.data()), text.size(), again,
                                    "again")) {
            __builtin_trap();
        }
    }
    return 0;
}
