// Hot paths of the toolkit foundation: the text hash (save schemas, notification fingerprints)
// and the amount labels (money views refresh them every frame).

#include <string>

#include <benchmark/benchmark.h>

#include "foundation/UtilsFormat.h"
#include "foundation/UtilsHash.h"

namespace {

// Appends whole phrases until the text is long enough, then cuts it to exactly the size asked for,
// counted in bytes: for 64 ASCII bytes, two phrases of 33 make 66 and the last two go.
std::string TextOf(std::size_t bytes, bool ascii) {
    std::string text;
    while (text.size() < bytes)
        text += ascii ? "HalvernTools.ECSGame.Level+State " : "r\xC3\xA9sum\xC3\xA9 \xF0\x9F\x98\x80 ";
    text.resize(bytes);
    return text;
}

void ToHashOfText(benchmark::State& state) {
    const std::string text = TextOf(static_cast<std::size_t>(state.range(0)), true);
    for (auto _ : state) benchmark::DoNotOptimize(HalvernTools::Utils::ToHash(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
// The arguments are text lengths in bytes; the short text shows the fixed cost per call that the
// long one spreads over more bytes.
BENCHMARK(ToHashOfText)->Arg(1024)->Arg(64);

void ToHashOfNonAsciiText(benchmark::State& state) {
    const std::string text = TextOf(1024, false);
    for (auto _ : state) benchmark::DoNotOptimize(HalvernTools::Utils::ToHash(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(ToHashOfNonAsciiText);

void ToStringWithSuffixes(benchmark::State& state) {
    const double values[] = {1234.0, 12345.0, 1234567.0, 2.5e9, 5.5e49};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HalvernTools::Utils::ToStringWithSuffixes(values[i]));
        // Takes the values in turn, index 0 to 4 and back to 0, so the time is an average over
        // their magnitudes.
        i = (i + 1) % std::size(values);
    }
}
BENCHMARK(ToStringWithSuffixes);

}  // namespace
