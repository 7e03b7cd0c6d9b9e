// Cost of a TrueType label's bitmap: a 200-character paragraph wrapped into a 300-pixel box,
// laid out only and laid out plus rasterised.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/linux/CCTextRenderer.h"

namespace {

using tarra::CCTextBitmap;
using tarra::CCTextLine;
using tarra::CCTextRenderer;

// substr keeps at most 200 characters, so the whole text is used if it is shorter.
std::string label200() {
    const std::string words =
        "Collect every coin before the clock runs out, jump over the spikes and reach the flag! "
        "Hold longer to jump higher; tap quickly for short hops. Checkpoints save your place. Good luck!";
    return words.substr(0, 200);
}

void BM_TextLayout200(benchmark::State& state) {
    CCTextRenderer* r = CCTextRenderer::sharedTextRenderer();
    const std::string text = label200();
    std::vector<CCTextLine> lines;
    // The lines vector is reused across iterations, and its final size is reported as the line
    // count.
    if (!r->setFont("DejaVu Sans", 24)) state.SkipWithError("no font");
    for (auto _ : state) {
        // Text is wrapped to a box 300 pixels wide.
        r->layout(text.data(), text.size(), 300.0f, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = double(lines.size());
}
BENCHMARK(BM_TextLayout200);

void BM_TextRender200(benchmark::State& state) {
    CCTextRenderer* r = CCTextRenderer::sharedTextRenderer();
    const std::string text = label200();
    // The benchmark argument is the font size, run at 16, 24 and 48.
    const int size = int(state.range(0));
    CCTextBitmap bitmap;
    for (auto _ : state) {
        // The same bitmap is filled on every iteration; its last width and height are reported as
        // counters after the loop.
        if (!r->render(text.c_str(), 300, 0, 0x33, "Marker Felt", size, bitmap))
            state.SkipWithError("no bitmap");
        benchmark::DoNotOptimize(bitmap.data.get());
    }
    state.counters["width"] = bitmap.width;
    state.counters["height"] = bitmap.height;
}
BENCHMARK(BM_TextRender200)->Arg(16)->Arg(24)->Arg(48)->Unit(benchmark::kMicrosecond);

}  // namespace
