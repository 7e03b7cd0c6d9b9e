// Values shared by the audio classes: the reserved play results and the notification names.
#pragma once

namespace tarra {

// playSound and playEffect answer with an OpenAL source name, or one of these.
constexpr unsigned int kCDSoundRefused = 0xFEEDBAB;
constexpr unsigned int kCDNoSource = 0xFEEDFAC;

// Every source group the engine creates at start-up; effects of the facade play in group 0.
constexpr int kCDMaxSources = 32;

// Decoded sounds larger than this are refused instead of being loaded into memory.
constexpr unsigned long long kCDMaxDecodedBytes = 64ull * 1024ull * 1024ull;

constexpr const char* kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";
constexpr const char* kCDN_BadAlContext = "kCDN_BadAlContext";
constexpr const char* kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";

}  // namespace tarra
