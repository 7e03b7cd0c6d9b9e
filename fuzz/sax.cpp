// The SAX walk over any bytes: callbacks must get well-formed argument lists.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/CCSAXParser.h"

namespace {
class Counter : public tarra::CCSAXDelegator {
public:
    size_t bytes = 0;
    void startElement(void*, const char* name, const char** atts) override {
        bytes += std::strlen(name);
        // Walks the attributes until a null entry, so the parser must pass a non-null,
        // null-terminated array whose every name and value is a NUL-terminated string.
        for (; *atts; ++atts) bytes += std::strlen(*atts);
    }
    void endElement(void*, const char* name) override { bytes += std::strlen(name); }
    // Reads s[0] even when len is 0, so the text pointer must always point at readable memory.
    void textHandler(void*, const char* s, int len) override { bytes += size_t(len) + (s[0] != 0); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Counter counter;
    tarra::CCSAXParser parser;
    parser.setDelegator(&counter);
    parser.parse(reinterpret_cast<const char*>(data), int(size));
    return 0;
}
