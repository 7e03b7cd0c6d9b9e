// Test helpers for the object-model tests: an object that reports its destruction, and a fixture
// that gives every test a fresh pool manager.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "base/CCObject.h"
#include "base/CCPoolManager.h"

namespace tarra_test {

// Appends its tag to a shared log when destroyed, so tests can see whether and in which order
// objects die. Copyable through the copy protocol when asked to be.
class Tracked : public tarra::CCObject {
public:
    explicit Tracked(int tag = 0, std::vector<int>* log = nullptr) : m_tag(tag), m_log(log) {}
    ~Tracked() override {
        if (m_log) m_log->push_back(m_tag);
    }
    int tag() const { return m_tag; }

private:
    int m_tag;
    std::vector<int>* m_log;
};

// Starts and ends every test with no pool manager, so pool state never leaks between tests.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { tarra::CCPoolManager::purgePoolManager(); }
    void TearDown() override { tarra::CCPoolManager::purgePoolManager(); }
    // Drains the current pool the way the director does after each frame.
    static void drain() { tarra::CCPoolManager::sharedPoolManager()->pop(); }
};

}  // namespace tarra_test
