// The main thread's frames while music loops (tiny files, and the game's MP3s): the menu's frame
// loop at 30 frames per second (the scheduler's frame, which tells of ended sounds, and the player
// calls the long audio sources make) on the null sound device, which plays in real time. Reported
// per file: the time to open and start it, the worst frame, the mean frame, the frames run per
// second of wall time and the memory the playing music holds. Also what junk in an MP3 costs to open and to
// decode to the end, and what of it plays; the game's music's open and the measure of its length; the worst
// time of each music call of the main thread while every read of the music file is slow; and the main
// thread's time in opening music while every read of its file is slow, and in opening music from memory; and
// the main thread's time in loading an effect while music is opened on a slow disk.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "CDAudioManager.h"
#include "CDLongAudioSource.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"
#include "linux/CDMusicDecoder.h"
#include "linux/CDSoundFileReader.h"

namespace {

using namespace tarra;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 30.0;
constexpr auto kRunFor = std::chrono::seconds(5);

// Writes a 16-bit stereo WAV of `frames` frames of a soft square wave.
bool writeWav(const std::string& path, int rate, int frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    std::vector<short> pcm(static_cast<size_t>(frames) * 2);
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 2) % 2 ? 8192 : -8192;
    const bool written = sf_writef_short(file, pcm.data(), frames) == frames;
    sf_close(file);
    return written;
}

// Opens and plays the file looping, then runs menu frames against it for kRunFor.
// The process's resident memory, in MiB.
double residentMiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void runMenuFrames(benchmark::State& state, const std::string& path) {
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    double grown = 0;
    double worst = 0;
    double total = 0;
    long count = 0;
    double wall = 0;
    double open = 0;
    for (auto _ : state) {
        const double before = residentMiB();
        const auto opening = Clock::now();
        AVAudioPlayer player;
        player.initWithContentsOfURL(path);
        player.setNumberOfLoops(-1);
        if (!player.play()) {
            state.SkipWithError("the music does not play (no sound device?)");
            break;
        }
        open = std::max(open, std::chrono::duration<double>(Clock::now() - opening).count());
        const auto start = Clock::now();
        auto next = start;
        while (Clock::now() - start < kRunFor) {
            const auto before = Clock::now();
            scheduler->update(static_cast<float>(kFrame));
            benchmark::DoNotOptimize(player.isPlaying());
            benchmark::DoNotOptimize(player.currentTime());
            const double took = std::chrono::duration<double>(Clock::now() - before).count();
            worst = std::max(worst, took);
            total += took;
            ++count;
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
            std::this_thread::sleep_until(std::max(next, Clock::now()));
        }
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        grown = std::max(grown, residentMiB() - before);
        player.stop();
    }
    // Opening and starting (on the main thread, as the game does when it changes music).
    state.counters["open_and_play_ms"] = open * 1000;
    state.counters["worst_frame_ms"] = worst * 1000;
    state.counters["mean_frame_ms"] = count ? total / count * 1000 : 0;
    state.counters["frames_per_s"] = wall > 0 ? count / wall : 0;
    // What the process holds more once the music has played for kRunFor (its length measured).
    state.counters["rss_growth_mib"] = grown;
}

void BM_MenuFramesWithTinyLoopingMusic(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    const auto rate = static_cast<int>(state.range(0));
    const auto frames = static_cast<int>(state.range(1));
    const std::string path = "/tmp/tarra_bench_music_" + std::to_string(getpid()) + ".wav";
    if (!writeWav(path, rate, frames)) {
        state.SkipWithError("cannot write the music file");
        return;
    }
    state.SetLabel(std::to_string(frames) + " frame(s) at " + std::to_string(rate) + " Hz");
    runMenuFrames(state, path);
    std::remove(path.c_str());
}

// The two files of the report: one frame at 768 kHz (48 bytes), four frames at 568 kHz (60 bytes);
// and one frame at 192 kHz.
BENCHMARK(BM_MenuFramesWithTinyLoopingMusic)
    ->Args({768000, 1})
    ->Args({568000, 4})
    ->Args({192000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The game's own music, 90 s MP3s at 112 kbit/s.
void BM_MenuFramesWithTheGamesMusic(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    const char* name = state.range(0) == 0 ? "camp.mp3" : "adventures.mp3";
    state.SetLabel(name);
    runMenuFrames(state, std::string(TARRA_RESOURCES_DIR) + "/sounds/" + name);
}
BENCHMARK(BM_MenuFramesWithTheGamesMusic)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opens the sound file as music is opened, adding the time it took to *seconds.
SNDFILE* openTimed(const std::string& path, SF_INFO* info, double* seconds) {
    const auto opening = Clock::now();
    SNDFILE* file = cdOpenSoundFile(path.c_str(), info, nullptr);
    *seconds += std::chrono::duration<double>(Clock::now() - opening).count();
    return file;
}

// Junk in an MP3: the 10 s sweep of the test fixtures (441,000 frames at 44.1 kHz) with range(0)
// bytes of random bytes (false frame headers), of random bytes half of which are 0xFF (as worn
// storage leaves them: false headers at nearly every other byte) or of letters (no header can
// start there) before it,
// in its middle or after it. Reported: the time to open it (on the main thread when music is
// loaded), the time to decode it to its end, the seconds that play and the loudness (RMS) of the
// last second that plays: the sweep's own, not junk played as noise.
// AfterStart: after the first 1 KiB (its first frames and a part of one).
enum class JunkAt { Before, Middle, After, AfterStart };

// Junk kinds: 0 letters, 1 random bytes, 2 random bytes half of which are 0xFF.
enum JunkKind { kLetters, kRandom, kHalfFF };

// Writes the sweep with junkBytes of junk of the given kind at `at`; returns its path.
std::string writeDamagedMp3(size_t junkBytes, JunkAt at, int kind) {
    std::ifstream in(std::string(TARRA_FIXTURES_DIR) + "/audio/sweep-10s.mp3", std::ios::binary);
    const std::string mp3((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string junk(junkBytes, 'A');
    std::mt19937 bytes(1);
    if (kind != kLetters) {
        for (char& b : junk) b = static_cast<char>(kind == kHalfFF && (bytes() & 1) ? 0xff : bytes() & 0xff);
    }
    const std::string path = "/tmp/tarra_bench_damaged_" + std::to_string(getpid()) + ".mp3";
    std::ofstream out(path, std::ios::binary);
    const size_t cut = at == JunkAt::Before       ? 0
                       : at == JunkAt::Middle     ? mp3.size() / 2
                       : at == JunkAt::AfterStart ? 1024
                                                  : mp3.size();
    out << mp3.substr(0, cut) << junk << mp3.substr(cut);
    return path;
}

void BM_DamagedMp3(benchmark::State& state) {
    const auto junkBytes = static_cast<size_t>(state.range(0));
    const auto at = static_cast<JunkAt>(state.range(1));
    const int kind = static_cast<int>(state.range(2));
    const std::string path = writeDamagedMp3(junkBytes, at, kind);
    const char* where = at == JunkAt::Before ? " before" : at == JunkAt::Middle ? " in the middle" : " after";
    const char* kindName = kind == kLetters  ? "letters"
                           : kind == kRandom ? "random bytes"
                                             : "random bytes, half 0xFF";
    state.SetLabel(std::to_string(junkBytes >> 10) + " KiB of " + kindName + where);
    double open = 0;
    double decode = 0;
    double seconds = 0;
    double tailRms = 0;
    for (auto _ : state) {
        SF_INFO info{};
        SNDFILE* file = openTimed(path, &info, &open);
        const auto opened = Clock::now();
        if (!file) {
            state.counters["refused"] = 1;
            continue;
        }
        std::vector<short> sound;
        {
            CDMusicDecoder decoder(file, info, path);
            std::vector<short> chunk(cdMusicChunkSamples(info));
            for (sf_count_t got = 1; got > 0;) {
                got = decoder.decodeChunk(false, chunk.data());
                sound.insert(sound.end(), chunk.begin(), chunk.begin() + got * info.channels);
            }
        }
        decode += std::chrono::duration<double>(Clock::now() - opened).count();
        const size_t frames = sound.size() / static_cast<size_t>(info.channels);
        seconds = static_cast<double>(frames) / info.samplerate;
        const size_t tail = std::min(sound.size(), static_cast<size_t>(info.samplerate * info.channels));
        double sum = 0;
        for (size_t i = sound.size() - tail; i < sound.size(); ++i) sum += double(sound[i]) * sound[i];
        tailRms = tail > 0 ? std::sqrt(sum / double(tail)) : 0;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["open_ms"] = runs > 0 ? open / runs * 1000 : 0;
    state.counters["decode_ms"] = runs > 0 ? decode / runs * 1000 : 0;
    state.counters["sound_s"] = seconds;
    state.counters["tail_rms"] = tailRms;
    std::remove(path.c_str());
}
BENCHMARK(BM_DamagedMp3)
    ->Args({0, 0, 1})
    ->Args({4 << 10, 1, 1})
    ->ArgsProduct({{1 << 20, 16 << 20, 64 << 20}, {0, 1, 2}, {1}})
    ->Args({16 << 20, 1, 0})
    ->ArgsProduct({{16 << 20}, {0, 1}, {2}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// A slow disk: each read the music decoder makes takes kSlowRead, on the music thread only
// (range(0) 0) or on every thread (1), as the main thread's own reads would on that disk; on every
// thread, each read of a sound file itself (pread, which only the engine's sound files are read
// with here: an open's reads, a length's measure) takes as long too.
constexpr auto kSlowRead = std::chrono::milliseconds(300);
std::atomic<bool> s_slowEveryThread{false};
std::atomic<bool> s_slowFileReads{false};
std::atomic<bool> s_slowFileReadsOffMain{false};
std::thread::id s_mainThread;

void slowRead() {
    if (s_slowEveryThread || std::this_thread::get_id() != s_mainThread)
        std::this_thread::sleep_for(kSlowRead);
}

}  // namespace

// Stands in for the C library's pread in this program: a read of a sound file on the slow disk.
extern "C" ssize_t pread(int fd, void* out, size_t count, off_t offset) {
    static const auto real =
        reinterpret_cast<ssize_t (*)(int, void*, size_t, off_t)>(dlsym(RTLD_NEXT, "pread"));
    if (s_slowFileReads || (s_slowFileReadsOffMain && std::this_thread::get_id() != s_mainThread))
        std::this_thread::sleep_for(kSlowRead);
    return real(fd, out, count, offset);
}

namespace {

// The game's music calls, a frame apart, while the music thread spends most of its time in slow
// reads (a 300 ms read per quarter second of sound): the worst time of each over a few rounds,
// the worst of all, and the end of the audio system that follows.
void BM_MusicCallsWithSlowReads(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    s_slowEveryThread = state.range(0) != 0;
    s_mainThread = std::this_thread::get_id();
    state.SetLabel(s_slowEveryThread ? "reads slow on every thread" : "reads slow on the music thread");
    const std::string camp = std::string(TARRA_RESOURCES_DIR) + "/sounds/camp.mp3";
    const std::string adventures = std::string(TARRA_RESOURCES_DIR) + "/sounds/adventures.mp3";
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    std::map<std::string, double> worst;
    for (auto _ : state) {
        CDAudioManager* manager = CDAudioManager::sharedManager();
        manager->playBackgroundMusic(camp, true);
        if (!manager->isBackgroundMusicPlaying()) {
            state.SkipWithError("the music does not play (no sound device?)");
            break;
        }
        cdSetMusicReadHookForTesting(&slowRead);
        s_slowFileReads = s_slowEveryThread.load();
        const auto time = [&](const char* name, const std::function<void()>& call) {
            const auto before = Clock::now();
            call();
            const double took = std::chrono::duration<double>(Clock::now() - before).count() * 1000;
            worst[name] = std::max(worst[name], took);
            // A frame later, with the music thread somewhere in its next read.
            scheduler->update(static_cast<float>(kFrame));
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
        };
        CDLongAudioSource* music = manager->backgroundMusic();
        for (int round = 0; round < 4; ++round) {
            time("play_same_file_ms", [&] { manager->playBackgroundMusic(camp, true); });
            time("rewind_ms", [&] { manager->rewindBackgroundMusic(); });
            time("pause_ms", [&] { manager->pauseBackgroundMusic(); });
            time("resume_ms", [&] { manager->resumeBackgroundMusic(); });
            time("volume_ms", [&] { music->setVolume(round % 2 ? 1.0f : 0.5f); });
            time("is_playing_and_time_ms", [&] {
                benchmark::DoNotOptimize(manager->isBackgroundMusicPlaying());
                benchmark::DoNotOptimize(music->audioSourcePlayer()->currentTime());
            });
            time("loops_ms", [&] { music->setNumberOfLoops(round % 2 ? -1 : 0); });
            time("stop_ms", [&] { manager->stopBackgroundMusic(); });
            time("play_after_stop_ms", [&] { manager->playBackgroundMusic(camp, true); });
            // Opens the other file (its reads at open slowed on every thread only) and lets go of
            // the player the music thread reads for; the next round comes back to camp the same way.
            time("play_other_file_ms", [&] { manager->playBackgroundMusic(adventures, true); });
            time("play_other_file_ms", [&] { manager->playBackgroundMusic(camp, true); });
        }
        time("end_ms", [] { CDAudioManager::end(); });
        cdSetMusicReadHookForTesting(nullptr);
        s_slowFileReads = false;
    }
    double all = 0;
    for (const auto& [name, ms] : worst) {
        state.counters[name] = ms;
        all = std::max(all, ms);
    }
    state.counters["worst_ms"] = all;
}
BENCHMARK(BM_MusicCallsWithSlowReads)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A player of a tenth of a second of silence kept for as long as it lives, and with it the music
// device, so that what is timed is the opening of music and not of the device.
class MusicDeviceKept {
public:
    MusicDeviceKept() {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        const std::string path = "/tmp/tarra_bench_silence_" + std::to_string(getpid()) + ".wav";
        if (SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info)) {
            const std::vector<short> silence(4410, 0);
            sf_writef_short(file, silence.data(), 4410);
            sf_close(file);
        }
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        m_player.initWithData(bytes.data(), bytes.size());
    }

private:
    AVAudioPlayer m_player;
};

// Music opened while every read of its file takes kSlowRead, on every thread: the game's music
// (range(0) 0), and the sweep after 2 MiB of random bytes (1), whose first frames are searched for
// through 32 reads of 64 KiB. Reported: the main thread's time in preloadBackgroundMusic and in
// playBackgroundMusic, the worst frame (30 per second) until the music plays, and the time until it
// plays.
void BM_OpenMusicWithSlowReads(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    const bool damaged = state.range(0) != 0;
    const std::string path = damaged ? writeDamagedMp3(2 << 20, JunkAt::Before, kRandom)
                                     : std::string(TARRA_RESOURCES_DIR) + "/sounds/camp.mp3";
    state.SetLabel(damaged ? "2 MiB of random bytes before the sweep" : "camp.mp3");
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    double call = 0;
    double preload = 0;
    double worstFrame = 0;
    double untilPlaying = 0;
    // The music device stays open throughout, as in the game, where music plays before.
    const MusicDeviceKept device;
    for (auto _ : state) {
        CDAudioManager* manager = CDAudioManager::sharedManager();
        s_slowFileReads = true;
        const auto preloading = Clock::now();
        manager->preloadBackgroundMusic(path);
        preload = std::max(preload, std::chrono::duration<double>(Clock::now() - preloading).count());
        CDAudioManager::end();
        manager = CDAudioManager::sharedManager();
        const auto start = Clock::now();
        manager->playBackgroundMusic(path, true);
        call = std::max(call, std::chrono::duration<double>(Clock::now() - start).count());
        AVAudioPlayer* player = manager->backgroundMusic()->audioSourcePlayer();
        while (player->duration() <= 0.0 && Clock::now() - start < std::chrono::seconds(120)) {
            const auto before = Clock::now();
            scheduler->update(static_cast<float>(kFrame));
            worstFrame = std::max(worstFrame, std::chrono::duration<double>(Clock::now() - before).count());
            std::this_thread::sleep_for(std::chrono::duration<double>(kFrame));
        }
        untilPlaying = std::max(untilPlaying, std::chrono::duration<double>(Clock::now() - start).count());
        s_slowFileReads = false;
        CDAudioManager::end();
    }
    state.counters["play_call_ms"] = call * 1000;
    state.counters["preload_call_ms"] = preload * 1000;
    state.counters["worst_frame_ms"] = worstFrame * 1000;
    state.counters["until_open_ms"] = untilPlaying * 1000;
    if (damaged) std::remove(path.c_str());
}
BENCHMARK(BM_OpenMusicWithSlowReads)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// An effect the main thread loads while Ogg Vorbis music (the sweep) is opened on a slow disk: every
// read of a sound file off the main thread takes kSlowRead, the main thread's own are as fast as the
// disk. Reported: the main thread's time in loading the effect, a little after the music's open
// has begun (its first read done, libsndfile's next ones under way), which is all waiting for the
// music's reads beyond a millisecond; and the time until the music is open.
void BM_EffectLoadWhileMusicOpens(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    s_mainThread = std::this_thread::get_id();
    const std::string music = std::string(TARRA_FIXTURES_DIR) + "/audio/sweep-10s.ogg";
    const std::string effect = "/tmp/tarra_bench_effect_" + std::to_string(getpid()) + ".wav";
    if (!writeWav(effect, 44100, 4410)) {
        state.SkipWithError("cannot write the effect file");
        return;
    }
    double load = 0;
    double untilOpen = 0;
    const MusicDeviceKept device;
    for (auto _ : state) {
        s_slowFileReadsOffMain = true;
        const auto start = Clock::now();
        AVAudioPlayer player;
        player.initWithContentsOfURL(music);
        std::this_thread::sleep_for(kSlowRead + kSlowRead / 2);
        const auto loading = Clock::now();
        uint32_t size = 0;
        ALenum format = 0;
        int rate = 0;
        std::free(readSoundFile(effect.c_str(), &size, &format, &rate, nullptr));
        load = std::max(load, std::chrono::duration<double>(Clock::now() - loading).count());
        while (player.duration() <= 0.0 && Clock::now() - start < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        untilOpen = std::max(untilOpen, std::chrono::duration<double>(Clock::now() - start).count());
        s_slowFileReadsOffMain = false;
    }
    state.counters["effect_load_ms"] = load * 1000;
    state.counters["music_until_open_ms"] = untilOpen * 1000;
    std::remove(effect.c_str());
}
BENCHMARK(BM_EffectLoadWhileMusicOpens)->Iterations(3)->Unit(benchmark::kMillisecond);

// Music from memory (initWithData) with range(0) bytes of random bytes after its first frames,
// through which the first frames that follow one another are searched for: the main thread's time
// in initWithData, and the time until the player is open.
void BM_OpenMusicFromMemory(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    const auto junkBytes = static_cast<size_t>(state.range(0));
    const std::string path = writeDamagedMp3(junkBytes, JunkAt::AfterStart, kRandom);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    state.SetLabel(std::to_string(junkBytes >> 20) + " MiB of random bytes after the first 1 KiB");
    double call = 0;
    double untilOpen = 0;
    const MusicDeviceKept device;
    for (auto _ : state) {
        AVAudioPlayer player;
        const auto start = Clock::now();
        player.initWithData(bytes.data(), bytes.size());
        call = std::max(call, std::chrono::duration<double>(Clock::now() - start).count());
        while (player.duration() <= 0.0 && Clock::now() - start < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        untilOpen = std::max(untilOpen, std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["init_call_ms"] = call * 1000;
    state.counters["until_open_ms"] = untilOpen * 1000;
}
BENCHMARK(BM_OpenMusicFromMemory)
    ->Arg(0)
    ->Arg(16 << 20)
    ->Arg(30 << 20)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The game's music: the time to open it (on the main thread, as the game loads it) and the time to
// measure its exact length apart from it (off the main thread).
void BM_OpenAndMeasureTheGamesMusic(benchmark::State& state) {
    const std::string path = std::string(TARRA_RESOURCES_DIR) + "/sounds/camp.mp3";
    state.SetLabel("camp.mp3");
    double open = 0;
    double measure = 0;
    sf_count_t frames = 0;
    for (auto _ : state) {
        SF_INFO info{};
        SNDFILE* file = openTimed(path, &info, &open);
        const auto opened = Clock::now();
        if (!file) {
            state.SkipWithError("the file does not open");
            break;
        }
        std::unique_ptr<CDSoundLengthScan> scan = cdSoundLengthScan(file);
        const std::atomic<bool> cancel{false};
        frames = scan ? scan->measure(cancel) : info.frames;
        measure += std::chrono::duration<double>(Clock::now() - opened).count();
        cdCloseSoundFile(file);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["open_ms"] = runs > 0 ? open / runs * 1000 : 0;
    state.counters["measure_ms"] = runs > 0 ? measure / runs * 1000 : 0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_OpenAndMeasureTheGamesMusic)->Unit(benchmark::kMillisecond);

}  // namespace
