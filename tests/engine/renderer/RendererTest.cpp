/*
 * Makes a fresh directory under gtest's temp path, returned slash-terminated, or empty on failure.
 */
#include "RendererTest.h"

#include <cstdlib>

namespace tarra_test {

std::string RendererTest::tempDir() {
    std::string templ = testing::TempDir() + "tarra_renderer_XXXXXX";
    char* dir = mkdtemp(&templ[0]);
    return dir ? std::string(dir) + "/" : std::string();
}

}  // namespace tarra_test
