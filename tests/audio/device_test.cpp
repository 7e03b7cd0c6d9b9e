// Opening the default output device leaves what belongs to the application as it was: the
// environment and ALSA's process-wide error handler; and ALSA prints nothing of its own.
#include <AL/alc.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "AudioTestFiles.h"
#include "FreshProcess.h"
#include "linux/CDOpenALDevice.h"

using namespace tarra;

namespace {

void openAndCloseDefaultDevice() {
    cdSetDeviceOpener(nullptr, nullptr);
    if (ALCdevice* device = cdOpenDevice()) cdCloseDevice(device);
}

TEST(OpenALDevice, OpeningSetsNoEnvironmentVariable) {
    // The test environment sets the variable; it is put back however the test ends.
    struct Saved {
        std::optional<std::string> value;
        Saved() {
            if (const char* v = std::getenv("ALSOFT_LOGLEVEL")) value = v;
            unsetenv("ALSOFT_LOGLEVEL");
        }
        ~Saved() {
            if (value) setenv("ALSOFT_LOGLEVEL", value->c_str(), 1);
        }
    } saved;
    openAndCloseDefaultDevice();
    EXPECT_EQ(std::getenv("ALSOFT_LOGLEVEL"), nullptr);
}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);

int s_applicationHandlerCalls = 0;

void applicationsOwnAlsaHandler(const char*, int, const char*, int, const char*, ...) {
    ++s_applicationHandlerCalls;
}

// The fresh copy's exit status when OpenAL never reached ALSA.
constexpr int kAlsaNotReached = 3;

// Run in a fresh copy of the program: OpenAL reads its driver list when it is first used.
void checkOpeningOnAlsa() {
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    const tarra_test::TempDir folder;
    ASSERT_TRUE(folder.made());
    const std::string config = folder / "broken-alsa.conf";
    tarra_test::writeBytes(config, "pcm.!default {\n");
    setenv("ALSA_CONFIG_PATH", config.c_str(), 1);

    // A bare open shows whether OpenAL reaches ALSA at all.
    testing::internal::CaptureStderr();
    if (ALCdevice* device = alcOpenDevice(nullptr)) alcCloseDevice(device);
    if (testing::internal::GetCapturedStderr().find("ALSA lib") == std::string::npos) {
        std::filesystem::remove_all(folder.path());  // exit skips the destructors
        std::exit(kAlsaNotReached);
    }

    testing::internal::CaptureStderr();
    openAndCloseDefaultDevice();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;

    // An application that sets its own handler has ALSA loaded.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(alsa, nullptr);
    const auto setHandler =
        reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    const auto current = static_cast<AlsaErrorHandler*>(dlsym(alsa, "snd_lib_error"));
    ASSERT_TRUE(setHandler && current);
    setHandler(applicationsOwnAlsaHandler);
    openAndCloseDefaultDevice();
    EXPECT_EQ(*current, &applicationsOwnAlsaHandler);
    EXPECT_GT(s_applicationHandlerCalls, 0) << "the application's handler heard nothing";
}

// A device opened on OpenAL's ALSA driver reaches ALSA, whose messages (a screen of them on a
// machine without a sound card) are dropped, while an application's own process-wide ALSA handler
// stays in place and still gets them. A broken ALSA configuration, written by the test, makes
// every probe fail alike whether or not the machine has a card.
TEST(OpenALDevice, OpeningOnAlsaDropsItsMessagesAndKeepsTheApplicationsHandler) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int status = -1;
    const auto noteStatus = [&status](int exitStatus) {
        status = WIFEXITED(exitStatus) ? WEXITSTATUS(exitStatus) : -1;
        return status == 0 || status == kAlsaNotReached;
    };
    EXPECT_EXIT(tarra_test::exitWithTheResultOf(checkOpeningOnAlsa), noteStatus, "");
    if (status == kAlsaNotReached) GTEST_SKIP() << "no ALSA driver loads: OpenAL never reached ALSA";
}

}  // namespace
