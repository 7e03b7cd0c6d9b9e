// Test nodes that write every lifecycle call and every draw into a shared log, so that scenarios
// can compare the exact order of events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/CCPoolManager.h"
#include "math/GL/matrix.h"
#include "scene/CCNode.h"

namespace scene_test {

using EventLog = std::vector<std::string>;

template <typename Base>
class Recording : public Base {
public:
    static Recording* make(EventLog* log, const std::string& name) {
        auto* node = new Recording();
        node->init();
        node->autorelease();
        node->m_log = log;
        node->m_name = name;
        return node;
    }

    void onEnter() override {
        record("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        record("enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        record("exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        record("exit");
        Base::onExit();
    }
    void cleanup() override {
        record("cleanup");
        Base::cleanup();
    }
    void draw() override { record("draw"); }

    const std::string& name() const { return m_name; }
    void setLog(EventLog* log, const std::string& name) {
        m_log = log;
        m_name = name;
    }

    // Scheduled from tests; logs each firing.
    void tick(float) { record("tick"); }

private:
    void record(const char* event) {
        if (m_log) m_log->push_back(m_name + ":" + event);
    }

    EventLog* m_log = nullptr;
    std::string m_name;
};

using RecordingNode = Recording<tarra::CCNode>;

// The draws of a log, names only, in order.
inline std::vector<std::string> draws(const EventLog& log) {
    std::vector<std::string> out;
    for (const std::string& e : log) {
        const auto colon = e.find(':');
        if (e.compare(colon + 1, std::string::npos, "draw") == 0) out.push_back(e.substr(0, colon));
    }
    return out;
}

// Drains the autorelease pool after every test, as the director does after every frame.
class SceneTest : public ::testing::Test {
protected:
    void TearDown() override { tarra::CCPoolManager::sharedPoolManager()->pop(); }
};

// Captures the model-view matrix in force when the node draws.
class MatrixProbe : public tarra::CCNode {
public:
    void draw() override { tarra::kmGLGetMatrix(tarra::KM_GL_MODELVIEW, &seen); }
    tarra::kmMat4 seen;
};

}  // namespace scene_test
