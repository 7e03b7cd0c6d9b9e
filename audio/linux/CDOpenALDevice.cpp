#include "linux/CDOpenALDevice.h"

#include <AL/alext.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdarg>
#include <vector>

#include "platform/CCCommon.h"

namespace tarra {

namespace {

CDDeviceOpener s_opener = nullptr;
std::vector<ALCint> s_attributes;
std::atomic<bool> s_reportedNoDevice{false};
std::atomic<int> s_openDevices{0};

PFNALCSETTHREADCONTEXTPROC setThreadContext() {
    static const auto fn =
        reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
    return fn;
}

PFNALCGETTHREADCONTEXTPROC getThreadContext() {
    static const auto fn =
        reinterpret_cast<PFNALCGETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcGetThreadContext"));
    return fn;
}

// ALSA's error handler for the calling thread alone, found among the libraries OpenAL brought in
// (none when OpenAL was built without ALSA, or ALSA is too old to have one): ALSA is OpenAL's to
// load, not ours to link. ALSA's default handler passes its messages to it; an application's own
// process-wide handler is never replaced, so it still gets them.
using AlsaLocalErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                       const char* fmt, va_list args);
using AlsaSetLocalErrorHandler = AlsaLocalErrorHandler (*)(AlsaLocalErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, va_list) {}

AlsaSetLocalErrorHandler alsaSetLocalErrorHandler() {
    return reinterpret_cast<AlsaSetLocalErrorHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_local"));
}

// Probing for a device on a machine without one makes ALSA print a screen of driver errors before
// our own single line: they are dropped on this thread while the device is opened. OpenAL's own
// log is the application's to quiet (ALSOFT_LOGLEVEL).
class QuietDeviceProbe {
public:
    QuietDeviceProbe() : m_set(alsaSetLocalErrorHandler()) {
        if (m_set) m_previous = m_set(ignoreAlsaError);
    }
    ~QuietDeviceProbe() {
        if (m_set) m_set(m_previous);
    }
    QuietDeviceProbe(const QuietDeviceProbe&) = delete;
    QuietDeviceProbe& operator=(const QuietDeviceProbe&) = delete;

private:
    AlsaSetLocalErrorHandler m_set;
    AlsaLocalErrorHandler m_previous = nullptr;
};

ALCdevice* openDefaultDevice() {
    QuietDeviceProbe quiet;
    return alcOpenDevice(nullptr);
}

}  // namespace

void cdSetDeviceOpener(CDDeviceOpener opener, const ALCint* contextAttributes) {
    s_opener = opener;
    s_attributes.clear();
    for (const ALCint* a = contextAttributes; a && *a; a += 2) {
        s_attributes.push_back(a[0]);
        s_attributes.push_back(a[1]);
    }
}

ALCdevice* cdOpenDevice() {
    ALCdevice* device = s_opener ? s_opener() : openDefaultDevice();
    if (device) {
        ++s_openDevices;
    } else if (!s_reportedNoDevice.exchange(true)) {
        CCLog("no sound device could be opened: audio runs silent");
    }
    return device;
}

void cdCloseDevice(ALCdevice* device) {
    if (device && alcCloseDevice(device)) --s_openDevices;
}

bool cdDeviceConnected(ALCdevice* device) {
    if (!alcIsExtensionPresent(device, "ALC_EXT_disconnect")) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

int cdOpenDeviceCount() { return s_openDevices.load(); }

ALCcontext* cdCreateContext(ALCdevice* device, int frequency) {
    std::vector<ALCint> attributes = s_attributes;
    attributes.push_back(ALC_FREQUENCY);
    attributes.push_back(frequency);
    attributes.push_back(0);
    ALCcontext* context = alcCreateContext(device, attributes.data());
    if (!context)
        CCLog("cannot create an OpenAL context (error 0x%x): audio runs silent", alcGetError(device));
    return context;
}

CDThreadContextGuard::CDThreadContextGuard(ALCcontext* context) : m_previous(nullptr) {
    if (getThreadContext() && setThreadContext()) {
        m_previous = getThreadContext()();
        setThreadContext()(context);
    }
}

CDThreadContextGuard::~CDThreadContextGuard() {
    if (setThreadContext()) setThreadContext()(m_previous);
}

}  // namespace tarra
