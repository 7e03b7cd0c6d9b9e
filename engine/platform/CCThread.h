// Per-pass autorelease pool holder for worker threads: a worker makes one on its stack at the top
// of each pass and the pool goes when the pass ends.
#pragma once

namespace tarra {

class CCAutoreleasePool;

class CCThread {
public:
    CCThread();
    // Releases the pool and, with it, every object placed in it; nothing when none was created.
    ~CCThread();
    CCThread(const CCThread&) = delete;
    CCThread& operator=(const CCThread&) = delete;

    // Creates this pass's pool. It belongs to this thread alone: the shared pool manager is
    // main-thread only, so the pool is not pushed there, and plain autorelease() calls on a worker
    // are not redirected into it. Objects meant to live for the pass are added explicitly.
    void createAutoreleasePool();
    // The pool of this pass, or null before createAutoreleasePool.
    CCAutoreleasePool* getAutoreleasePool() const { return m_pAutoreleasePool; }

private:
    CCAutoreleasePool* m_pAutoreleasePool;
};

}  // namespace tarra
