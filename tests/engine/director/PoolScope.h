// Gives each test its own autorelease pool, drained when the test ends.
#pragma once

#include <gtest/gtest.h>

#include "base/CCAutoreleasePool.h"
#include "base/CCPoolManager.h"

namespace tarra_test {

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { tarra::CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { tarra::CCPoolManager::sharedPoolManager()->pop(); }

    // What the end of a frame does: releases everything autoreleased so far.
    static void drainPool() { tarra::CCPoolManager::sharedPoolManager()->getCurrentPool()->clear(); }
};

}  // namespace tarra_test
