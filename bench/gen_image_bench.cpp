// Generator images of 4000 x 4000 pixels: the whole off-screen render of a
// Julia view into each mode (GPU or Mesa's software renderer, read-back and
// decoding), and the read-back and the decoding of its bytes alone on one core.
//
// Run under xvfb-run -a (or with a display); without a GL context the render
// benchmarks report an error and the decoding ones still run. The counter
// peak_rss_MB is the process's peak resident size so far: run one mode per
// process (--benchmark_filter) to read each mode's peak.

#include "support/guibenchmain.h"

#include "img_gen/genimagedecoder.h"
#include "img_gen/julia/juliawidget.h"
#include "model/fixedpalettes.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <vector>

namespace
{

constexpr int SIZE = 4000;

const VXImage::ImageMode MODES[]
    = { VXImage::MODE_INDEXED_8BIT, VXImage::MODE_CONTINUOUS, VXImage::MODE_RGB };

double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A Julia view as a user leaves it: painted once, c = (-0.6, 0.6), 100 iterations.
std::unique_ptr<JuliaWidget> juliaView()
{
    auto view = std::make_unique<JuliaWidget>(nullptr, createHuePalette(256));
    view->resize(320, 320);
    view->setCParam(-0.6, 0.6);
    view->setIterationParam(100, 50);
    view->grabFramebuffer();
    return view;
}

// Read-back bytes of the Julia picture: its values spread over R, G and B.
const std::vector<unsigned char>& juliaBytes()
{
    static const std::vector<unsigned char> bytes = [] {
        std::vector<unsigned char> result(static_cast<size_t>(SIZE) * SIZE * 4);
        auto view = juliaView();
        std::unique_ptr<VXImage> image(view->renderToImage(SIZE, SIZE, VXImage::MODE_CONTINUOUS, false));
        for (size_t i = 0; i < static_cast<size_t>(SIZE) * SIZE; ++i) {
            // Without GL: a ramp of every value instead.
            const auto v = image ? static_cast<unsigned int>(static_cast<const float*>(image->data)[i])
                                 : static_cast<unsigned int>(i % (GEN_VALUE_ONE + 1));
            result[4 * i] = static_cast<unsigned char>(v >> 16);
            result[4 * i + 1] = static_cast<unsigned char>(v >> 8);
            result[4 * i + 2] = static_cast<unsigned char>(v);
            result[4 * i + 3] = 255;
        }
        return result;
    }();
    return bytes;
}

void BM_RenderToImage(benchmark::State& state)
{
    const VXImage::ImageMode mode = MODES[state.range(0)];
    auto view = juliaView();
    for (auto _ : state) {
        std::unique_ptr<VXImage> image(view->renderToImage(SIZE, SIZE, mode, state.range(1) != 0));
        if (!image) {
            state.SkipWithError("no OpenGL context or framebuffer");
            break;
        }
        benchmark::DoNotOptimize(image->data);
    }
    state.counters["megapixels/s"] = benchmark::Counter(
        static_cast<double>(SIZE) * SIZE / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_RenderToImage)
    ->ArgNames({ "mode", "stretch" })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 1, 1 })
    ->Args({ 2, 0 })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Reading the pixels of a finished 4000 x 4000 framebuffer back, as the render does: CPU time of the
// calling thread.
void BM_ReadBack(benchmark::State& state)
{
    auto view = juliaView();
    if (!view->isValid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    view->makeCurrent();
    GLuint framebuffer = 0;
    GLuint colour = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, SIZE, SIZE);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    std::vector<unsigned char> pixels(static_cast<size_t>(SIZE) * SIZE * 4);
    for (auto _ : state) {
        glReadPixels(0, 0, SIZE, SIZE, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, view->defaultFramebufferObject());
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    view->doneCurrent();
    state.counters["megapixels/s"] = benchmark::Counter(
        static_cast<double>(SIZE) * SIZE / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond);

// Decoding alone: CPU time on the calling thread, so megapixels/s is per core.
void BM_DecodeToImage(benchmark::State& state)
{
    const VXImage::ImageMode mode = MODES[state.range(0)];
    const std::vector<unsigned char>& bytes = juliaBytes();
    const Palette<unsigned int> palette = createHuePalette(256);
    for (auto _ : state) {
        std::unique_ptr<VXImage> image(
            decodeGenImage(bytes.data(), SIZE, SIZE, mode, state.range(1) != 0, palette));
        benchmark::DoNotOptimize(image->data);
    }
    state.counters["megapixels/s"] = benchmark::Counter(
        static_cast<double>(SIZE) * SIZE / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
}
BENCHMARK(BM_DecodeToImage)
    ->ArgNames({ "mode", "stretch" })
    ->Args({ 0, 0 })
    ->Args({ 1, 0 })
    ->Args({ 1, 1 })
    ->Args({ 2, 0 })
    ->Unit(benchmark::kMillisecond);

} // namespace
