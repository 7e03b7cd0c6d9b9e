// Gives each test its own autorelease pool, drained when the test ends.
#pragma once

#include <gtest/gtest.h>

#include "base/CCPoolManager.h"

namespace tarra_test {

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { tarra::CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override { tarra::CCPoolManager::sharedPoolManager()->pop(); }
};

}  // namespace tarra_test
