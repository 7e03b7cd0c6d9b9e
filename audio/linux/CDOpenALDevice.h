// Opening the OpenAL output devices of the sound engine and the music player. Without a sound
// device the audio system logs once and runs silent. Tests install an opener that gives loopback
// devices, so they render the mix themselves.
#pragma once

#include <AL/alc.h>

namespace tarra {

// Opens a device; null when there is none. contextAttributes (may be null) are the attributes,
// ended by 0, that a context on such a device needs besides its frequency.
using CDDeviceOpener = ALCdevice* (*)();
void cdSetDeviceOpener(CDDeviceOpener opener, const ALCint* contextAttributes);

// The default output device (or the installed opener's), null when none opens; the first failure
// of the process is logged.
ALCdevice* cdOpenDevice();

// Closes a device that cdOpenDevice opened.
void cdCloseDevice(ALCdevice* device);

// Whether the device is still there (ALC_EXT_disconnect); true where OpenAL cannot tell.
bool cdDeviceConnected(ALCdevice* device);

// How many devices cdOpenDevice opened that are not closed yet.
int cdOpenDeviceCount();

// A context on the device mixing at the frequency in hertz; null (logged) on failure.
ALCcontext* cdCreateContext(ALCdevice* device, int frequency);

// Makes the context current for the calling thread only, for as long as the guard lives, so
// another device's context (effects or music) can stay the process-wide one.
class CDThreadContextGuard {
public:
    explicit CDThreadContextGuard(ALCcontext* context);
    ~CDThreadContextGuard();
    CDThreadContextGuard(const CDThreadContextGuard&) = delete;
    CDThreadContextGuard& operator=(const CDThreadContextGuard&) = delete;

private:
    ALCcontext* m_previous;
};

}  // namespace tarra
