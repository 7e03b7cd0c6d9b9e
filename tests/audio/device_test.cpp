// Opening the default output device leaves what belongs to the application as it was: the
// environment and ALSA's process-wide error handler.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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

void applicationsOwnAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

TEST(OpenALDevice, OpeningKeepsTheApplicationsAlsaErrorHandler) {
    const auto setHandler =
        reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"));
    const auto current = static_cast<AlsaErrorHandler*>(dlsym(RTLD_DEFAULT, "snd_lib_error"));
    if (!setHandler || !current) GTEST_SKIP() << "OpenAL brought in no ALSA";
    const AlsaErrorHandler before = *current;
    setHandler(applicationsOwnAlsaHandler);
    openAndCloseDefaultDevice();
    EXPECT_EQ(*current, &applicationsOwnAlsaHandler);
    setHandler(before);
}

}  // namespace
