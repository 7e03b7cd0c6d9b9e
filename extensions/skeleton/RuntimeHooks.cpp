/*
 * Routes the skeleton runtime's allocations through replaceable malloc and free hooks and loads
 * files into NUL-terminated buffers from that allocator. Memory_malloc, Memory_calloc,
 * Memory_strdup and Memory_free call whichever hooks are current at the time. Both file readers
 * return blocks to be released with Memory_free and report the byte count without the terminator.
 */
#include "skeleton/RuntimeHooks.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/CCFileUtils.h"

namespace tarra {
namespace extension {

namespace {
// Both start as the standard allocator. A block is freed through whatever free hook is current
// when Memory_free runs.
MallocFunc s_malloc = std::malloc;
FreeFunc s_free = std::free;

// Copies size bytes into a new runtime block with a zero byte after them.
char* copyTerminated(const unsigned char* bytes, size_t size, int* length) {
    // Keeps size + 1 from wrapping and the length within an int, so the largest accepted size is
    // INT_MAX - 1.
    if (size > static_cast<size_t>(INT_MAX) - 1) return nullptr;
    char* buffer = static_cast<char*>(Memory_malloc(size + 1));
    if (!buffer) return nullptr;
    if (size) std::memcpy(buffer, bytes, size);
    buffer[size] = '\0';
    if (length) *length = static_cast<int>(size);
    return buffer;
}
}  // namespace

void* Memory_malloc(size_t size) { return s_malloc(size); }

void* Memory_calloc(size_t count, size_t size) {
    // Rejects a count whose product with size would overflow size_t. A size of 0 skips the check
    // and asks for 0 bytes.
    if (size && count > static_cast<size_t>(-1) / size) return nullptr;
    void* block = s_malloc(count * size);
    // Zeroed here because a replaced malloc hook need not clear memory.
    if (block) std::memset(block, 0, count * size);
    return block;
}

void Memory_free(void* block) {
    // Null is never passed to a free hook.
    if (block) s_free(block);
}

// Null restores the standard function, so neither hook is ever null.
void Memory_setMalloc(MallocFunc function) { s_malloc = function ? function : std::malloc; }
void Memory_setFree(FreeFunc function) { s_free = function ? function : std::free; }

char* Memory_strdup(const char* text) {
    if (!text) return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(Memory_malloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

char* Util_readLocalFile(const char* path, int* length) {
    // Zeroed first so that every failure path reports a length of 0.
    if (length) *length = 0;
    if (!path) return nullptr;
    FILE* file = std::fopen(path, "rb");
    if (!file) return nullptr;
    char* buffer = nullptr;
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    // Rejecting sizes of INT_MAX and above keeps size + 1 and the int length in range. A short
    // read discards the buffer.
    if (size >= 0 && size < INT_MAX && std::fseek(file, 0, SEEK_SET) == 0) {
        buffer = static_cast<char*>(Memory_malloc(static_cast<size_t>(size) + 1));
        if (buffer && std::fread(buffer, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size)) {
            buffer[size] = '\0';
            if (length) *length = static_cast<int>(size);
        } else {
            Memory_free(buffer);
            buffer = nullptr;
        }
    }
    std::fclose(file);
    return buffer;
}

char* Util_readFile(const char* path, int* length) {
    if (length) *length = 0;
    if (!path) return nullptr;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(path);
    unsigned long long size = 0;
    unsigned char* data = files->getFileData(fullPath.c_str(), "r", &size);
    if (!data) return nullptr;
    // The engine's buffer is released with delete[] after its bytes are copied into a terminated
    // runtime block, so callers free the result with Memory_free.
    char* buffer = copyTerminated(data, static_cast<size_t>(size), length);
    delete[] data;
    return buffer;
}

}  // namespace extension
}  // namespace tarra
