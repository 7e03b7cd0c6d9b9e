// Scene-editor JSON from untrusted bytes: the input is written to a file and read into a node tree
// with its components, which is then released. Relative names resolve in a private resource root
// (also the working directory while a scene is read) that holds one attribute file; nothing else is
// there, so components of other kinds find no file.
// Sound components are left out: they would reach the audio engine and the music player, which
// have their own targets.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "FuzzInputFile.h"
#include "base/CCPoolManager.h"
#include "editor/SceneReader.h"

using namespace tarra;
using namespace tarra::extension;

// Fontconfig keeps its configuration for the life of the process: not ours to fix.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace {

struct ResourceRoot {
    std::string path;
    ResourceRoot() {
        std::string pattern = "/tmp/tarra_fuzz_scene_XXXXXX";
        if (!mkdtemp(&pattern[0])) std::abort();
        path = pattern;
        std::filesystem::create_directories(path + "/data");
        if (FILE* f = std::fopen((path + "/data/attr.json").c_str(), "wb")) {
            std::fputs(R"({"speed": 3, "name": "hero", "list": [1, 2.5, "x", {"a": true}]})", f);
            std::fclose(f);
        }
        setenv("TARRA_RESOURCE_ROOT", path.c_str(), 1);
    }
    ~ResourceRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ResourceRoot root;
    static const fuzz::InputFile input("scene_reader");
    if (size > (1u << 20) || memmem(data, size, "Audio", 5) != nullptr) return 0;
    if (!input.write(data, size)) return 0;
    // Names that are not found as resources are tried in the working directory: make that the
    // private root too while the scene is read (libFuzzer reads its corpus by relative paths).
    const int cwd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cwd < 0 || chdir(root.path.c_str()) != 0) std::abort();
    CCPoolManager::sharedPoolManager()->push();
    // The root is autoreleased: draining the pool frees the whole tree.
    (void)SceneReader::shared()->createNodeWithSceneFile(input.path());
    CCPoolManager::sharedPoolManager()->pop();
    if (fchdir(cwd) != 0) std::abort();
    close(cwd);
    return 0;
}
