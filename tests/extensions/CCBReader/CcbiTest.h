// Fixture for reader tests: a default library, documents built with CcbiWriter, read from memory
// with the log captured.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CcbiWriter.h"
#include "base/CCPoolManager.h"

namespace ccbi_test {

using namespace tarra;
using namespace tarra::extension;
using tarra_test::CcbiWriter;

class CcbiTest : public ::testing::Test {
protected:
    void SetUp() override { CCBReader::setResolutionScale(1.0f); }
    void TearDown() override {
        CCBReader::setResolutionScale(1.0f);
        CCPoolManager::sharedPoolManager()->pop();
    }

    // Reads the document with a fresh reader (kept in `reader`), capturing the log in `log`.
    CCNode* read(const CcbiWriter& w, CCObject* owner = nullptr,
                 CCBMemberVariableAssigner* assigner = nullptr, CCSize parentSize = CCSize(480, 320)) {
        reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary(), assigner);
        reader->autorelease();
        auto* data = new CCData(w.bytes.data(), w.bytes.size());
        testing::internal::CaptureStdout();
        CCNode* node = reader->readNodeGraphFromData(data, owner, parentSize);
        log = testing::internal::GetCapturedStdout();
        data->release();
        return node;
    }

    CCBReader* reader = nullptr;
    std::string log;
};

}  // namespace ccbi_test
