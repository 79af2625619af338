/*
 * Measures the Base64 encoder and decoder on the same reproducible 1 MiB of pseudo-random bytes.
 * Both benchmarks prepare their input before the timed loop, and the decoder's text comes from the
 * encoder, so the decoding figure depends on the encoder's output being valid.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/io/Base64.h"

namespace {

constexpr std::size_t oneMiB = std::size_t{1024} * 1024;

std::vector<std::uint8_t> SampleBytes() {
    std::vector<std::uint8_t> bytes(oneMiB);
    std::uint32_t state = 0x12345678u;
    for (auto& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator modulo 2^32 repeat after
        // short cycles.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

void Base64Encode1MiB(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = SampleBytes();
    for (auto _ : state) {
        std::string text = Engine::Base64::Encode(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(oneMiB));
}

void Base64Decode1MiB(benchmark::State& state) {
    const std::string text = Engine::Base64::Encode(SampleBytes());
    for (auto _ : state) {
        auto bytes = Engine::Base64::Decode(text);
        if (!bytes) {
            state.SkipWithError("the encoder's text does not decode");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(bytes->data());
    }
    // Throughput in decoded bytes, the same 1 MiB the encoder takes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(oneMiB));
}

}  // namespace

BENCHMARK(Base64Encode1MiB);
BENCHMARK(Base64Decode1MiB);
