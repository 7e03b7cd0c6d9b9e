// Counts every heap allocation of the benchmark program: malloc, calloc and realloc are replaced
// (operator new ends in malloc too), so a benchmark can report what its timed section allocates.
// Include it from exactly one source file of a benchmark program.
#pragma once

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace bench_alloc {
inline std::atomic<unsigned long> g_allocations{0};
}

extern "C" {
void* malloc(size_t size) {
    bench_alloc::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    bench_alloc::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    bench_alloc::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}
