// Actions that write their lifecycle into a shared log ("a:start", "a:update 0.5", "a:stop"), so
// that tests can compare what a container did to its inner actions, in order.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"

namespace tarra_test {

using Log = std::vector<std::string>;

// Progress rounded to four significant digits, so that float noise does not show.
inline std::string progressText(float t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", t);
    return text;
}

template <typename Base>
class Recording : public Base {
public:
    void start(tarra::CCNode* target) override {
        Base::start(target);
        record("start");
    }
    void stop() override {
        record("stop");
        Base::stop();
    }
    void update(float t) override { record("update " + progressText(t)); }

    Log* log = nullptr;
    std::string name;

private:
    void record(const std::string& event) { log->push_back(name + ":" + event); }
};

class RecordingInterval : public Recording<tarra::CCActionInterval> {
public:
    static RecordingInterval* create(Log* log, const char* name, float duration) {
        auto* action = new RecordingInterval();
        action->initWithDuration(duration);
        action->log = log;
        action->name = name;
        action->autorelease();
        return action;
    }
};

class RecordingInstant : public Recording<tarra::CCActionInstant> {
public:
    static RecordingInstant* create(Log* log, const char* name) {
        auto* action = new RecordingInstant();
        action->log = log;
        action->name = name;
        action->autorelease();
        return action;
    }
};

}  // namespace tarra_test
