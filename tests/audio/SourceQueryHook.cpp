// Stands in for OpenAL's alGetSourcei in this program: the engine, linked in statically, calls this
// one, which calls the library's and then the hook of the test, when there is one.
#include "SourceQueryHook.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace {

std::mutex s_mutex;  // held while a step runs
std::function<bool(ALenum)> s_step;
std::atomic<bool> s_armed{false};
std::atomic<bool> s_done{false};
thread_local bool t_inStep = false;

using GetSourcei = void (*)(ALuint, ALenum, ALint*);

GetSourcei realGetSourcei() {
    static const auto fn = reinterpret_cast<GetSourcei>(dlsym(RTLD_NEXT, "alGetSourcei"));
    return fn;
}

}  // namespace

extern "C" void AL_APIENTRY alGetSourcei(ALuint source, ALenum param, ALint* value) {
    realGetSourcei()(source, param, value);
    if (!s_armed.load() || t_inStep) return;
    std::lock_guard<std::mutex> lock(s_mutex);
    if (!s_armed.load()) return;
    t_inStep = true;
    const bool done = s_step(param);
    t_inStep = false;
    if (!done) return;
    s_armed = false;
    s_done = true;
}

namespace tarra_test {

SourceQueryHook::SourceQueryHook(std::function<bool(ALenum)> step) {
    std::lock_guard<std::mutex> lock(s_mutex);
    s_step = std::move(step);
    s_done = false;
    s_armed = true;
}

SourceQueryHook::~SourceQueryHook() {
    std::lock_guard<std::mutex> lock(s_mutex);
    s_armed = false;
    s_step = nullptr;
}

bool SourceQueryHook::done() const { return s_done.load(); }

}  // namespace tarra_test
