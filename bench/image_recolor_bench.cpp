// Re-colouring a 24-megapixel image in each mode, against a memcpy of the
// same output size measured in the same run, and listing the distinct colours
// of a 12-megapixel photograph-like image with its peak heap use.
//
// Each re-colour benchmark takes the thread count as its argument (1: the
// calling thread only; 0: Qt's default pool size) and reports x_memcpy, its
// time per call divided by the memcpy time.

#include "img_manip/qa_octree.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"

#include <QImage>
#include <QThread>
#include <QThreadPool>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <vector>

namespace
{

// Heap bytes handed out by operator new, now and at most since the last reset.
std::atomic<long long> heapNow { 0 };
std::atomic<long long> heapPeak { 0 };

void noteAllocation(void* p)
{
    const long long now = heapNow += static_cast<long long>(malloc_usable_size(p));
    long long peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) { }
}

void* countedNew(size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    noteAllocation(p);
    return p;
}

void countedDelete(void* p) noexcept
{
    if (!p)
        return;
    heapNow -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(size_t size)
{
    return countedNew(size);
}
void* operator new[](size_t size)
{
    return countedNew(size);
}
void operator delete(void* p) noexcept
{
    countedDelete(p);
}
void operator delete[](void* p) noexcept
{
    countedDelete(p);
}
void operator delete(void* p, size_t) noexcept
{
    countedDelete(p);
}
void operator delete[](void* p, size_t) noexcept
{
    countedDelete(p);
}

namespace
{

constexpr int recolorWidth = 6000; // 24 megapixels
constexpr int recolorHeight = 4000;
constexpr int photoWidth = 4243; // 12 megapixels
constexpr int photoHeight = 2828;

using Seconds = std::chrono::duration<double>;

// Best of several copies into a destination whose pages are already mapped,
// as the re-colour paints into a picture it keeps.
double memcpySeconds()
{
    static const double seconds = [] {
        const size_t bytes = size_t(recolorWidth) * recolorHeight * 4;
        std::vector<char> from(bytes, 1), to(bytes, 2);
        double best = 1e9;
        for (int i = 0; i < 7; ++i) {
            const auto start = std::chrono::steady_clock::now();
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            best = std::min(best, Seconds(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }();
    return seconds;
}

void useThreads(int threads)
{
    QThreadPool::globalInstance()->setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
}

Palette<unsigned int> rotated(const Palette<unsigned int>& palette, size_t by)
{
    Palette<unsigned int> out;
    for (size_t i = 0; i < palette.colors.size(); ++i)
        out.colors.push_back(palette.colors[(i + by) % palette.colors.size()]);
    return out;
}

template <typename T, typename Fill> T* filledBuffer(size_t count, Fill fill)
{
    T* buffer = static_cast<T*>(std::malloc(count * sizeof(T)));
    std::mt19937 random(1);
    for (size_t k = 0; k < count; ++k)
        buffer[k] = fill(k, random);
    return buffer;
}

VXImage* makeRecolorImage(VXImage::ImageMode mode, unsigned int paletteSize)
{
    const size_t w = recolorWidth;
    const size_t count = w * recolorHeight;
    const Palette<unsigned int> palette = createHueRotPalette(paletteSize);
    switch (mode) {
    case VXImage::MODE_INDEXED_8BIT:
        return new VXImage(recolorWidth, recolorHeight, mode,
            filledBuffer<unsigned char>(count, [](size_t k, std::mt19937&) { return k * 7 % 251; }), palette);
    case VXImage::MODE_INDEXED_32BIT:
        // A few indices past the palette's end take the clamping path.
        return new VXImage(recolorWidth, recolorHeight, mode,
            filledBuffer<unsigned int>(count, [](size_t, std::mt19937& r) { return r() % 260; }), palette);
    default: {
        // A smooth field with noise, as the generators produce.
        return new VXImage(recolorWidth, recolorHeight, VXImage::MODE_CONTINUOUS,
            filledBuffer<float>(count,
                [w](size_t k, std::mt19937& r) {
                    const float x = static_cast<float>(k % w);
                    const float y = static_cast<float>(k / w);
                    return (x * 9.0f + y * 3.0f) + static_cast<float>(r() % 512);
                }),
            palette);
    }
    }
}

void recolor(
    benchmark::State& state, VXImage::ImageMode mode, bool interpolate, unsigned int paletteSize = 256)
{
    useThreads(static_cast<int>(state.range(0)));
    VXImage* image = makeRecolorImage(mode, paletteSize);
    image->setInterpolate(interpolate);
    const Palette<unsigned int> palettes[2] = { rotated(image->palette, 1), rotated(image->palette, 2) };
    double total = 0;
    int round = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        image->setPalette(palettes[round++ & 1]);
        benchmark::DoNotOptimize(image->getQImage()->constBits());
        total += Seconds(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["x_memcpy"] = total / static_cast<double>(state.iterations()) / memcpySeconds();
    state.counters["threads"] = QThreadPool::globalInstance()->maxThreadCount();
    delete image;
    useThreads(0);
}

void BM_Memcpy24MP(benchmark::State& state)
{
    const size_t bytes = size_t(recolorWidth) * recolorHeight * 4;
    std::vector<char> from(bytes, 1), to(bytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.counters["best_ms"] = memcpySeconds() * 1000.0;
}

void BM_RecolorIndexed8(benchmark::State& state)
{
    recolor(state, VXImage::MODE_INDEXED_8BIT, false);
}
// Indices up to 250 on 16 entries: each new palette first looks for the largest index.
void BM_RecolorIndexed8ShortPalette(benchmark::State& state)
{
    recolor(state, VXImage::MODE_INDEXED_8BIT, false, 16);
}
void BM_RecolorIndexed32(benchmark::State& state)
{
    recolor(state, VXImage::MODE_INDEXED_32BIT, false);
}
void BM_RecolorContinuous(benchmark::State& state)
{
    recolor(state, VXImage::MODE_CONTINUOUS, false);
}
void BM_RecolorContinuousInterpolated(benchmark::State& state)
{
    recolor(state, VXImage::MODE_CONTINUOUS, true);
}

// Smooth shading plus sensor-like noise: a few million distinct colours.
VXImage* makePhoto()
{
    const size_t w = photoWidth;
    return new VXImage(photoWidth, photoHeight, VXImage::MODE_RGB,
        filledBuffer<unsigned int>(size_t(photoWidth) * photoHeight,
            [w](size_t k, std::mt19937& r) {
                const unsigned int x = static_cast<unsigned int>(k % w);
                const unsigned int y = static_cast<unsigned int>(k / w);
                const unsigned int noise = r();
                const unsigned int red = (x * 200 / photoWidth + (noise & 15)) & 0xFF;
                const unsigned int green = (y * 200 / photoHeight + ((noise >> 4) & 15)) & 0xFF;
                const unsigned int blue = ((x + y) * 100 / photoWidth + ((noise >> 8) & 31)) & 0xFF;
                return 0xFF000000u | red << 16 | green << 8 | blue;
            }),
        Palette<unsigned int>());
}

long maxRssKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

template <typename Extract> void extractBenchmark(benchmark::State& state, Extract extract)
{
    VXImage* photo = makePhoto();
    size_t colours = 0;
    long long peakBytes = 0;
    long rssGrowth = 0;
    for (auto _ : state) {
        const long rssBefore = maxRssKilobytes();
        heapPeak = heapNow.load();
        const long long before = heapNow.load();
        Palette<unsigned int> out;
        extract(*photo, out);
        colours = out.colors.size();
        peakBytes = std::max(peakBytes, heapPeak.load() - before);
        rssGrowth = std::max(rssGrowth, maxRssKilobytes() - rssBefore);
    }
    state.counters["colours"] = static_cast<double>(colours);
    state.counters["peak_heap_MB"] = static_cast<double>(peakBytes) / (1 << 20);
    state.counters["palette_MB"] = static_cast<double>(colours * sizeof(RGBAColor<unsigned int>)) / (1 << 20);
    state.counters["maxrss_growth_MB"] = static_cast<double>(rssGrowth) / 1024.0;
    delete photo;
}

void BM_ExtractPalette12MP(benchmark::State& state)
{
    extractBenchmark(
        state, [](const VXImage& photo, Palette<unsigned int>& out) { photo.extractPalette(out); });
}

// The same list built with an octree, for comparison of time and memory.
void BM_ExtractPaletteWithOctree12MP(benchmark::State& state)
{
    extractBenchmark(state, [](const VXImage& photo, Palette<unsigned int>& out) {
        QA_Octree<char> tree;
        const QImage* picture = photo.getQImage();
        for (int y = picture->height() - 1; y >= 0; --y) {
            const auto* row = reinterpret_cast<const unsigned int*>(picture->constScanLine(y));
            for (int x = picture->width() - 1; x >= 0; --x)
                tree.addColor(row[x]);
        }
        tree.getPalette(out);
    });
}

} // namespace

// The palette listing runs first, so that its growth of the process's peak
// resident size is not hidden by the larger images after it.
BENCHMARK(BM_ExtractPalette12MP)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExtractPaletteWithOctree12MP)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Memcpy24MP)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolorIndexed8)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolorIndexed8ShortPalette)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolorIndexed32)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolorContinuous)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecolorContinuousInterpolated)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
