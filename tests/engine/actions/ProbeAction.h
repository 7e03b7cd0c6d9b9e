// Actions for tests: a probe that logs its lifecycle and can run a hook inside its step, and an
// interval action that records the progress it is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "actions/CCAction.h"
#include "actions/CCActionInterval.h"

namespace tarra_test {

using Log = std::vector<std::string>;

class ProbeAction : public tarra::CCAction {
public:
    ProbeAction(Log* log, std::string name, int stepsUntilDone = -1)
        : m_log(log), m_name(std::move(name)), m_stepsLeft(stepsUntilDone) {}
    ~ProbeAction() override { m_log->push_back(m_name + ":dtor"); }

    static ProbeAction* create(Log* log, const std::string& name, int stepsUntilDone = -1) {
        auto* action = new ProbeAction(log, name, stepsUntilDone);
        action->autorelease();
        return action;
    }

    void start(tarra::CCNode* target) override {
        tarra::CCAction::start(target);
        m_log->push_back(m_name + ":start");
    }
    void stop() override {
        m_log->push_back(m_name + ":stop");
        tarra::CCAction::stop();
    }
    void step(float) override {
        m_log->push_back(m_name + ":step");
        if (m_stepsLeft > 0) --m_stepsLeft;
        if (onStep) onStep();
    }
    // Never done unless a step count was given.
    bool isDone() override { return m_stepsLeft == 0; }

    std::function<void()> onStep;

private:
    Log* m_log;
    std::string m_name;
    int m_stepsLeft;
};

class ProgressAction : public tarra::CCActionInterval {
public:
    static ProgressAction* create(float duration) {
        auto* action = new ProgressAction();
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    void update(float t) override { progress.push_back(t); }

    std::vector<float> progress;
};

}  // namespace tarra_test
