// Fixture for bitmap-font and TrueType label tests: the sprite fixture with the label fixtures on
// the search path and an empty font-configuration cache after each test.
#pragma once

#include <string>

#include "../sprites/SpriteTest.h"
#include "labels/CCBMFontConfiguration.h"

namespace tarra_test {

// Full path of a file of tests/fixtures/labels.
inline std::string labelFixture(const char* name) {
    return std::string(TARRA_FIXTURES_DIR "/labels/") + name;
}

class LabelTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        tarra::CCFileUtils::sharedFileUtils()->addSearchPath(TARRA_FIXTURES_DIR "/labels");
    }
    void TearDown() override {
        tarra::FNTConfigRemoveCache();
        SpriteTest::TearDown();
    }
};

}  // namespace tarra_test
