// XML property lists: any bytes must parse or fail cleanly; what parses must survive the writer.
// The entry-by-entry dictionary reader (the settings store's) gets the same bytes: whatever it
// salvages must be a dictionary that the strict parser reads back after writing.
#include <cstddef>
#include <cstdint>

#include "platform/ccPlist.h"

namespace {

void expectWrittenTextParses(const tarra::ccPlistValue& value) {
    const std::string text = tarra::ccPlistWriteXML(value);
    tarra::ccPlistValue again;
    if (!tarra::ccPlistParseXML(reinterpret_cast<const uint8_t*>(text.data()), text.size(), again, "again")) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tarra::ccPlistValue value;
    if (tarra::ccPlistParseXML(data, size, value, "fuzz.plist")) expectWrittenTextParses(value);
    tarra::ccPlistValue entries;
    if (tarra::ccPlistReadDictionaryEntries(data, size, entries, "fuzz.plist")) {
        if (entries.kind != tarra::ccPlistValue::kDictionary ||
            entries.keys.size() != entries.values.size()) {
            __builtin_trap();
        }
        expectWrittenTextParses(entries);
    }
    return 0;
}
