/*
 * Builds the indexed test image and the memcpy baseline the palette-change benchmarks share.
 * makeIndexed32Image fills every pixel from a fixed-seed generator, memcpySeconds times one copy
 * of RECOLOR_BYTES once per process, and reportMemcpyRatio divides a benchmark's time per
 * iteration by that copy time.
 */
#include "recolorfixture.h"

#include "model/fixedpalettes.h"
#include "model/vximage.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace vxbench
{

VXImage* makeIndexed32Image()
{
    auto* indices = static_cast<unsigned int*>(std::malloc(RECOLOR_BYTES));
    // The fixed seed gives every run and process the same pixels.
    std::mt19937 random(7);
    for (std::size_t k = 0; k < std::size_t(RECOLOR_WIDTH) * RECOLOR_HEIGHT; ++k)
        indices[k] = random() % 256;
    return new VXImage(
        RECOLOR_WIDTH, RECOLOR_HEIGHT, VXImage::MODE_INDEXED_32BIT, indices, createHueRotPalette(256));
}

double memcpySeconds()
{
    // A function-local static, so the five copies run only on the first call.
    static const double best = [] {
        std::vector<char> from(RECOLOR_BYTES, 1), to(RECOLOR_BYTES, 2);
        double fastest = 1e9;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            std::memcpy(to.data(), from.data(), RECOLOR_BYTES);
            benchmark::DoNotOptimize(to.data());
            fastest = std::min(
                fastest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return fastest;
    }();
    return best;
}

void reportMemcpyRatio(benchmark::State& state, double totalSeconds)
{
    const double copy = memcpySeconds();
    // With no iterations, the division would be by zero. For example, 2.4 s over 20 iterations is
    // 0.12 s a step, and with a 0.02 s copy that gives x_memcpy 6.
    if (state.iterations() > 0)
        state.counters["x_memcpy"] = totalSeconds / static_cast<double>(state.iterations()) / copy;
    state.counters["memcpy_ms"] = copy * 1000.0;
}

} // namespace vxbench
