// Fixture of the armature data tests: an autorelease pool, a director for the scheduler, a fresh
// data manager and reader per test, and files written to a private folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "editor/Armature/CCArmatureDataManager.h"
#include "editor/Armature/CCDataReaderHelper.h"

namespace tarra_test {

class ArmatureTest : public ::testing::Test {
protected:
    using CCArmatureDataManager = tarra::extension::CCArmatureDataManager;
    using CCDataReaderHelper = tarra::extension::CCDataReaderHelper;

    void SetUp() override {
        tarra::CCPoolManager::sharedPoolManager()->push();
        char pattern[] = "/tmp/armature_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = std::string(pattern) + "/";
        manager = CCArmatureDataManager::shared();
    }

    void TearDown() override {
        CCArmatureDataManager::purge();
        CCDataReaderHelper::setPositionReadScale(1.0f);
        tarra::CCPoolManager::sharedPoolManager()->pop();
        tarra::CCDirector::sharedDirector()->release();
        tarra::CCConfiguration::purgeConfiguration();
        std::string command = "rm -rf '" + dir + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // Writes a file in the test's folder and returns its path.
    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = dir + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string captureLog(const std::function<void()>& fn) {
        testing::internal::CaptureStdout();
        fn();
        return testing::internal::GetCapturedStdout();
    }

    CCArmatureDataManager* manager = nullptr;
    std::string dir;
};

}  // namespace tarra_test
