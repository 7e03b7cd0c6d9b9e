/*
 * Tests the file-reading and memory hooks from RuntimeHooks.h. The first test reads a fixture
 * through both file readers and compares the result with the bytes std::ifstream reads. The second
 * routes allocation through CountingAllocator and checks that reading an atlas and skeleton data
 * frees every block it allocates, then checks Memory_calloc's zeroing and overflow handling.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "SkeletonTestSupport.h"
#include "skeleton/RuntimeHooks.h"

namespace skeleton_test {
namespace {

TEST(SkeletonRuntimeHooks, WholeFilesEndInAnUncountedZeroByte) {
    std::ifstream in(fixture("hero.atlas"), std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(expected.empty());
    using ReadFunc = char* (*)(const char*, int*);
    // Both readers share one signature, so the same checks run for each.
    for (ReadFunc read : {ReadFunc(Util_readFile), ReadFunc(Util_readLocalFile)}) {
        int length = -1;
        char* data = read(fixture("hero.atlas").c_str(), &length);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(length, static_cast<int>(expected.size()));
        EXPECT_EQ(std::string(data, static_cast<size_t>(length)), expected);
        // The buffer holds one extra byte after length, a zero terminator that length does not
        // count.
        EXPECT_EQ(data[length], '\0');
        Memory_free(data);

        length = -1;
        EXPECT_EQ(read(fixture("absent.atlas").c_str(), &length), nullptr);
        // A missing file gives nullptr and sets length to 0.
        EXPECT_EQ(length, 0);
    }
}

// live counts blocks not yet released and calls counts every allocation; both are static because
// the hooks are plain function pointers with no object to hold state.
struct CountingAllocator {
    static inline int live = 0;
    static inline int calls = 0;
    static void* allocate(size_t size) {
        ++live;
        ++calls;
        return std::malloc(size);
    }
    static void release(void* block) {
        --live;
        std::free(block);
    }
};

TEST(SkeletonRuntimeHooks, EveryRecordGoesThroughTheReplaceableAllocator) {
    FakePageTextures textures;
    Memory_setMalloc(CountingAllocator::allocate);
    Memory_setFree(CountingAllocator::release);
    // Reset after installing the hooks so only this test's allocations are counted.
    CountingAllocator::live = CountingAllocator::calls = 0;
    {
        AtlasPtr atlas(Atlas_readAtlasFile(fixture("hero.atlas").c_str()));
        ASSERT_NE(atlas, nullptr);
        SkeletonJson* json = SkeletonJson_create(atlas.get());
        SkeletonDataPtr data(SkeletonJson_readSkeletonDataFile(json, fixture("hero.json").c_str()));
        EXPECT_NE(data, nullptr);
        SkeletonJson_dispose(json);
    }
    EXPECT_GT(CountingAllocator::calls, 20);
    EXPECT_EQ(CountingAllocator::live, 0);  // everything made was released through the matching free

    void* zeroed = Memory_calloc(1, 64);
    EXPECT_EQ(std::memcmp(zeroed, std::string(64, '\0').data(), 64), 0);
    Memory_free(zeroed);
    // size_t(-1) * 16 does not fit in size_t, so calloc must return nullptr instead of a short
    // block.
    EXPECT_EQ(Memory_calloc(static_cast<size_t>(-1), 16), nullptr);  // the size would overflow
    // Passes nullptr for both hooks, undoing the counting setup for later tests.
    Memory_setMalloc(nullptr);
    Memory_setFree(nullptr);
}

}  // namespace
}  // namespace skeleton_test
