#include <gtest/gtest.h>

#include <thread>

#include "base/CCAutoreleasePool.h"
#include "base/CCObject.h"
#include "platform/CCThread.h"

using namespace tarra;

TEST(CCThreadTest, PassPoolReleasesItsObjectsWhenThePassEnds) {
    { CCThread unused; }  // no pool created: nothing to release

    CCObject* kept = new CCObject();
    kept->retain();
    std::thread worker([kept] {
        CCThread pass;
        EXPECT_EQ(pass.getAutoreleasePool(), nullptr);
        pass.createAutoreleasePool();
        ASSERT_NE(pass.getAutoreleasePool(), nullptr);
        pass.getAutoreleasePool()->addObject(kept);  // hands over the worker's reference
        EXPECT_EQ(kept->retainCount(), 2u);
    });
    worker.join();
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
}

namespace {
struct RecordsPoolStateOnDestruction : CCObject {
    unsigned int* poolCountAtDestruction;
    explicit RecordsPoolStateOnDestruction(unsigned int* out) : poolCountAtDestruction(out) {}
    ~RecordsPoolStateOnDestruction() override { *poolCountAtDestruction = getAutoreleaseCount(); }
};
}  // namespace

TEST(CCThreadTest, PassPoolLeavesNoPooledMarkOnItsObjects) {
    // An object still marked as pooled would, when destroyed, look for itself in the main
    // thread's pool manager, from the worker and in a pool it was never in.
    CCObject* survivor = new CCObject();
    survivor->retain();
    unsigned int countAtDestruction = 99;
    std::thread worker([&] {
        CCThread pass;
        pass.createAutoreleasePool();
        pass.getAutoreleasePool()->addObject(survivor);
        pass.getAutoreleasePool()->addObject(new RecordsPoolStateOnDestruction(&countAtDestruction));
    });
    worker.join();
    EXPECT_EQ(countAtDestruction, 0u);
    EXPECT_EQ(survivor->getAutoreleaseCount(), 0u);
    EXPECT_EQ(survivor->retainCount(), 1u);
    survivor->release();
}
