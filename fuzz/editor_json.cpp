// Editor JSON documents from untrusted bytes: the text is parsed into a dictionary and every
// member and array element is read through each typed getter, sub-dictionaries recursively, then
// the document is edited and written out. Nothing may throw or crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/DictionaryValueHelper.h"
#include "editor/EditorJsonDictionary.h"

using tarra::extension::DictionaryValueHelper;
using tarra::extension::editor::EditorJsonDictionary;

namespace {

void readAll(const EditorJsonDictionary& d, int depth) {
    if (depth > 8) return;
    DictionaryValueHelper* helper = DictionaryValueHelper::shared();
    for (const std::string& name : d.getMemberNames()) {
        const char* key = name.c_str();
        (void)d.getIntValue(key, 1);
        (void)d.getFloatValue(key, 1.0);
        (void)d.getBoolValue(key, true);
        (void)d.getStringValue(key);
        (void)d.getItemType(key);
        (void)helper->getFloatJson(&d, key);
        const int count = d.getArrayItemCount(key);
        for (int i = -1; i <= count && i < 64; ++i) {
            (void)d.getArrayIntValue(key, i, 1);
            (void)d.getArrayFloatValue(key, i, 1.0);
            (void)d.getArrayBoolValue(key, i, true);
            (void)d.getArrayStringValue(key, i);
            (void)d.getArrayItemType(key, i);
            std::unique_ptr<EditorJsonDictionary> element(d.getArraySubDictionary(key, i));
            if (element) readAll(*element, depth + 1);
        }
        std::unique_ptr<EditorJsonDictionary> sub(d.getSubDictionary(key));
        if (sub) readAll(*sub, depth + 1);
    }
    for (int i = 0; i < d.getItemCount() && i < 64; ++i) (void)d.getItemTypeAt(i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    EditorJsonDictionary d;
    d.initWithJsonText(text.c_str());
    readAll(d, 0);
    d.insertItem("fuzz", 1);
    (void)d.appendToArray("fuzz", 2);
    (void)d.appendToArray("list", "x");
    (void)d.deleteItem("fuzz");
    (void)d.getStyledText();
    d.clear();
    return 0;
}
