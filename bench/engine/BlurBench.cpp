// The cost of a blurred screen's backdrop on the software path: the whole 540 x 960 frame and a
// half-screen popup, at the radius a blur size of 5 gives at half scale (3 pixels) and at 10.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/PixelBlur.h"

namespace {

using engine::IntRect;
using engine::PixelBlur;

void BM_BlurBackdrop(benchmark::State& state) {
    const int width = 540, height = 960;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    const bool whole = state.range(0) != 0;
    const IntRect area = whole ? IntRect{0, 0, width, height} : IntRect{70, 240, 400, 480};
    const int radius = static_cast<int>(state.range(1));
    PixelBlur::Scratch scratch;
    for (auto _ : state) {
        PixelBlur::Blur(pixels.data(), width, height, width, area, radius, scratch);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.counters["pixels"] = static_cast<double>(area.width) * area.height;
}
BENCHMARK(BM_BlurBackdrop)->ArgsProduct({{1, 0}, {3, 10}})->Unit(benchmark::kMillisecond);

}  // namespace
