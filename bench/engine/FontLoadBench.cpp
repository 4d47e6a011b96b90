#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/text/TrueTypeFont.h"

namespace {

// Reading the game's font and drawing its glyph atlas: most of the wait before the first frame.
void BM_TrueTypeFontLoad(benchmark::State& state) {
    std::ifstream file(engine::Paths::BundleFolder() / "Fonts/Quicksand-Regular.ttf",
                       std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        state.SkipWithError("the bundled font is missing");
        return;
    }
    engine::Log log;
    for (auto _ : state) {
        auto font = engine::TrueTypeFont::FromBytes("Quicksand-Regular", bytes, log);
        benchmark::DoNotOptimize(font);
    }
}
BENCHMARK(BM_TrueTypeFontLoad)->Unit(benchmark::kMillisecond);

}  // namespace
