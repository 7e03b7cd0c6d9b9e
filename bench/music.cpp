// The main thread's frames while music loops, a tiny file or the game's own: the menu's frame loop
// at 30 frames per second (the scheduler's frame, which tells of ended sounds, and the player calls
// the long audio sources make) on the null sound device, which plays in real time. Reported per
// file: the worst frame, the mean frame and the frames run per second of wall time.
#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "linux/AVAudioPlayer.h"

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

// Runs the menu's frames for kRunFor while the file loops, and reports the frames' figures.
void runMenuFramesWithLoopingMusic(benchmark::State& state, const std::string& path) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    double worst = 0;
    double total = 0;
    long count = 0;
    double wall = 0;
    for (auto _ : state) {
        AVAudioPlayer player;
        player.initWithContentsOfURL(path);
        player.setNumberOfLoops(-1);
        if (!player.play()) {
            state.SkipWithError("the music does not play (no sound device?)");
            break;
        }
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
        player.stop();
    }
    state.counters["worst_frame_ms"] = worst * 1000;
    state.counters["mean_frame_ms"] = count ? total / count * 1000 : 0;
    state.counters["frames_per_s"] = wall > 0 ? count / wall : 0;
}

void BM_MenuFramesWithTinyLoopingMusic(benchmark::State& state) {
    const auto rate = static_cast<int>(state.range(0));
    const auto frames = static_cast<int>(state.range(1));
    const std::string path = "/tmp/tarra_bench_music_" + std::to_string(getpid()) + ".wav";
    if (!writeWav(path, rate, frames)) {
        state.SkipWithError("cannot write the music file");
        return;
    }
    state.SetLabel(std::to_string(frames) + " frame(s) at " + std::to_string(rate) + " Hz");
    runMenuFramesWithLoopingMusic(state, path);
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

// The game's own music, as the menu and the levels loop it.
void BM_MenuFramesWithTheGamesMusic(benchmark::State& state, const char* name) {
    state.SetLabel(name);
    runMenuFramesWithLoopingMusic(state, std::string(TARRA_RESOURCES_DIR) + "/" + name);
}
BENCHMARK_CAPTURE(BM_MenuFramesWithTheGamesMusic, camp, "sounds/camp.mp3")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuFramesWithTheGamesMusic, adventures, "sounds/adventures.mp3")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
