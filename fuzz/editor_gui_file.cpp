// Widget files from untrusted bytes: the input is written to a file and read into a widget tree,
// by either properties reader as its "version" chooses. Reading must never crash, whatever the
// document holds; the tree is then released.
#include <cstddef>
#include <cstdint>

#include "FuzzInputFile.h"
#include "base/CCPoolManager.h"
#include "editor/GUIReader.h"

using namespace tarra;
using namespace tarra::extension;

// Fontconfig keeps its configuration for the life of the process: not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputFile input("editor_gui_file");
    if (!input.write(data, size)) return 0;
    // The root is autoreleased: draining the pool frees the whole tree.
    (void)GUIReader::shared()->createWidgetFromFile(input.path());
    CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
