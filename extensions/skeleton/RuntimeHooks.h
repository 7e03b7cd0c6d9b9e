// The few functions through which the skeleton runtime reaches the outside: its replaceable
// allocator and whole-file reading.
#pragma once

#include <cstddef>

namespace tarra {
namespace extension {

using MallocFunc = void* (*)(size_t size);
using FreeFunc = void (*)(void* block);

void* Memory_malloc(size_t size);
// A zero-filled block of count * size bytes from the current allocator; null on overflow.
void* Memory_calloc(size_t count, size_t size);
void Memory_free(void* block);
// A null function restores the system's one. Blocks must go back through the free function that
// matches the allocator that made them.
void Memory_setMalloc(MallocFunc function);
void Memory_setFree(FreeFunc function);

// A zero-filled record of type T from the current allocator.
template <typename T>
T* Memory_newRecord() {
    return static_cast<T*>(Memory_calloc(1, sizeof(T)));
}

// A copy of text through Memory_malloc; null for null text.
char* Memory_strdup(const char* text);

// The whole file by plain stdio, in a Memory_malloc block followed by a zero byte not counted in
// *length; null when it cannot be opened or read whole.
char* Util_readLocalFile(const char* path, int* length);
// The whole file found through the engine's file lookup, in a Memory_malloc block followed by a
// zero byte not counted in *length; null when it cannot be read.
char* Util_readFile(const char* path, int* length);

}  // namespace extension
}  // namespace tarra
