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
