#pragma once
// The 24-megapixel indexed image that the palette-change benchmarks re-colour,
// and the memcpy of its size that their ratios are measured against.

#include <cstddef>

class VXImage;

namespace benchmark
{
class State;
}

namespace vxbench
{

constexpr int RECOLOR_WIDTH = 6000;
constexpr int RECOLOR_HEIGHT = 4000;
constexpr std::size_t RECOLOR_BYTES = std::size_t(RECOLOR_WIDTH) * RECOLOR_HEIGHT * 4;

/// A new 32-bit indexed image of random indices 0..255 over a 256-entry hue palette; caller owns it.
VXImage* makeIndexed32Image();

/// The best of a few memcpy runs of RECOLOR_BYTES, in seconds (measured once per process).
double memcpySeconds();

/// Sets the counters x_memcpy (totalSeconds per iteration over memcpySeconds) and memcpy_ms.
void reportMemcpyRatio(benchmark::State& state, double totalSeconds);

} // namespace vxbench
